#pragma once

#include "engine/scene/Object.h"
#include "sdk/system/LaterFrames.h"
#include "sdk/tracking/TrackingPrompt.h"

namespace engine {
class Node;
}

namespace sdk {

/// A device that asks before the app may track: the first request shows "TrackingPanel"
/// (Allow, Ask not to track) in a later frame; the answer becomes the status, 3 or 2, and
/// later requests show nothing, as on the device.
class TrackingSimulation : public TrackingPrompt {
  public:
    static constexpr int Denied = 2;

    void requestAuthorization() override { ask(); }
    void requestAuthorizationByNotification() override { ask(); }
    bool isNeeded() override { return true; }
    int authorizationStatus() override { return status; }
    bool isTrackingEnabled() override { return status == Authorized; }

    int status = 0;

  private:
    void ask();

    bool asked = false;
    engine::Ref<engine::Node> panel;
    LaterFrames frames;
};

}  // namespace sdk
