#include "monetization/RewardedVideoWidget.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(RewardedVideoWidget);

using Vastrel::UI::UIBind;

void RewardedVideoWidget::awake() {
    RVBtn = UIBind::Get<engine::Button>(node(), "RVBtn", "RewardedVideoWidget");
}

void RewardedVideoWidget::onEnable() {
    UIBind::Click(RVBtn, [this] { OnRewardedVideo(); });
}

void RewardedVideoWidget::begin() {
    node()->setActive(LogicMng::Instance().AdLogic.CanWatchRV());
}

void RewardedVideoWidget::OnRewardedVideo() {
    if (!isCanClick || !GameCtrl::Instance().isGaming) return;
    run(Watch(), "RewardedVideoWidget video");
}

engine::Task<void> RewardedVideoWidget::Watch() {
    auto video = LogicMng::Instance().AdLogic.ShowRewarded(RewardedAdFrom::GameButton);
    co_await video;
}

}  // namespace Quorrel
