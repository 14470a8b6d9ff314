#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "monetization/RewardedVideoUIFrom.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The coins a video earned, already in the wallet: claim them (the coin fly), or claim them and
/// watch another video while today's videos last.
class RewardedVideoDoneUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RewardedVideoDoneUI)

    void OnCreate() override;
    void RegisterEventMessage() override;
    /// Called right after each opening; sets everything the screen shows.
    void SetFrom(RewardedVideoUIFrom from);
    void OnClaim();
    void OnClaimAndWatch();

    engine::Text* CashTxt = nullptr;
    engine::Button* ClaimBtn = nullptr;
    engine::Button* BigClaimBtn = nullptr;
    engine::Button* ClaimandWatchBtn = nullptr;
    engine::Node* CoinTF = nullptr;
    RewardedVideoUIFrom from = RewardedVideoUIFrom::GameButton;
    int addCashNum = 0;

  private:
    static engine::Task<void> Claim(engine::Ref<RewardedVideoDoneUI> self);
    static engine::Task<void> ClaimAndWatch(engine::Ref<RewardedVideoDoneUI> self, RewardedVideoUIFrom from);
};

}  // namespace Quorrel
