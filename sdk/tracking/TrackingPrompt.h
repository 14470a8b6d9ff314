#pragma once

#include <memory>

namespace sdk {

/// The platform's tracking-permission service as the game calls it.
class TrackingPrompt {
  public:
    /// The status value of a granted permission.
    static constexpr int Authorized = 3;

    virtual ~TrackingPrompt() = default;
    /// Asks the player once for permission to track; the platform remembers the answer.
    virtual void requestAuthorization() = 0;
    /// The same request, made from the game's own pre-prompt.
    virtual void requestAuthorizationByNotification() = 0;
    /// Whether this device asks the player at all.
    virtual bool isNeeded() = 0;
    virtual int authorizationStatus() = 0;
    virtual bool isTrackingEnabled() = 0;

    /// By default the recorder, or the simulated prompt when "tracking.simulated" is on.
    static TrackingPrompt& current();
    /// Replaces the prompt; null puts the default back.
    static void setCurrent(std::shared_ptr<TrackingPrompt> prompt);
};

/// The desktop stand-in: the desktop asks no such permission (not needed, status 0); requests
/// are counted. Tests set `needed` and `status` to play a device that asks.
class TrackingPromptRecorder : public TrackingPrompt {
  public:
    /// Makes a fresh recorder the current prompt and hands it to the caller (tests).
    static std::shared_ptr<TrackingPromptRecorder> install();

    void requestAuthorization() override { ++requests; }
    void requestAuthorizationByNotification() override { ++preRequests; }
    bool isNeeded() override { return needed; }
    int authorizationStatus() override { return status; }
    bool isTrackingEnabled() override { return true; }

    int requests = 0;
    int preRequests = 0;
    bool needed = false;
    int status = 0;
};

}  // namespace sdk
