#pragma once

#include "races/RaceStartUI.h"

namespace Quorrel {

/// The Vud Udad start dialog "RedUzavStartUI": the time left of the window; start joins a room
/// and shows the start reward in "RedUzavJoinUI" above it.
class RedUzavStartUI : public RaceStartUI {
  public:
    ENGINE_COMPONENT_NAME(RedUzavStartUI)

    void initView() override;
    void closeUI() override;

    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

  protected:
    GActivity& race() const override;
    int secondsLeft() const override;
    const char* owner() const override { return "RedUzavStartUI"; }
    engine::Task<bool> join() override;
    void onJoined() override;
};

}  // namespace Quorrel
