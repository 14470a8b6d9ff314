/*
 * Fills the reward icon from the configured start reward when Init runs, after OnCreate has bound
 * the views. A click on the button leads through onStartBtnClick to closeUI, which runs the
 * opener's action and then closes. Nothing is granted here; the dialog only displays.
 */
#include "races/RedUzavJoinUI.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "events/RewardIconItem.h"
#include "foundation/config/GameConfig.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(RedUzavJoinUI);

using Vastrel::UI::UIBind;

void RedUzavJoinUI::OnCreate() {
    BaseUI::OnCreate();
    rewardItem = UIBind::Get<RewardIconItem>(node(), "rewardItem", "RedUzavJoinUI");
    startBtn = UIBind::Get<engine::Button>(node(), "startBtn", "RedUzavJoinUI");
    UIBind::Click(startBtn, [this] { onStartBtnClick(); });
}

void RedUzavJoinUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    initView();
}

void RedUzavJoinUI::initView() {
    if (!rewardItem) return;
    const RewardData& reward = GameConfig::RedUzavActivity::StartReward;
    rewardItem->updateIconByType(reward.type);
    rewardItem->updateCount(reward.count);
}

void RedUzavJoinUI::onStartBtnClick() {
    if (!canClick) return;
    canClick = false;
    closeUI();
}

void RedUzavJoinUI::closeUI() {
    canClick = false;
    if (startAction) {
        // Moved out and cleared before the call, so an action that leads back here cannot run
        // twice.
        auto action = std::move(startAction);
        startAction = nullptr;
        action();
    }
    Close().detach("RedUzavJoinUI close");
}

}  // namespace Quorrel
