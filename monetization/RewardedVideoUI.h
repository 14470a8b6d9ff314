#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "monetization/RewardedVideoUIFrom.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace Quorrel {

/// The free-coins offer: watch a video for coins, with a switch that sends later in-level taps
/// straight to the video. Opened by the in-level button and by the shop's close.
class RewardedVideoUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RewardedVideoUI)

    /// The prompt of a tap that finds no video ready, here and on the done screen.
    static constexpr const char* NoVideoText =
        "Oh no! There was a problem with the network. Please try again.";

    void OnCreate() override;
    void RegisterEventMessage() override;
    /// Called right after each opening; sets everything the screen shows.
    void SetFrom(RewardedVideoUIFrom from);
    void OnWatch();

    engine::Text* CashTxt = nullptr;
    engine::Toggle* NotShowAgain = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Button* WatchBtn = nullptr;
    RewardedVideoUIFrom from = RewardedVideoUIFrom::GameButton;
    int addCashNum = 0;

  private:
    static engine::Task<void> Watch(engine::Ref<RewardedVideoUI> self, RewardedVideoUIFrom from);
};

}  // namespace Quorrel
