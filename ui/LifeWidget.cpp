/*
 * Draws the player's lives in one of two modes, counted or unlimited, and opens the lives screen
 * from its add button. configure supplies the sprite names, awake finds the parts, and onEnable
 * binds the button and sets needUpdate, which makes update redraw from PlayerData and TimerLogic.
 */
#include "ui/LifeWidget.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/TimerLogic.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(LifeWidget);

using Vastrel::UI::UIBind;

void LifeWidget::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    // A key missing from the template keeps the default given in the class.
    lifeIcon = properties.value("lifeIcon", lifeIcon);
    unlimitedLifeIcon = properties.value("unlimitedLifeIcon", unlimitedLifeIcon);
}

void LifeWidget::awake() {
    icon = UIBind::Get<engine::Image>(node(), "icon", "LifeWidget");
    addBtn = UIBind::Get<engine::Button>(node(), "addBtn", "LifeWidget", false);
    addNode = UIBind::Child(node(), "addNode", "LifeWidget", false);
    countDownText = UIBind::Get<engine::Text>(node(), "countDownText", "LifeWidget");
    countText = UIBind::Get<engine::Text>(node(), "countText", "LifeWidget");
}

void LifeWidget::onEnable() {
    if (addBtn) {
        // onEnable can run many times in the widget's life. Without removeAll the handlers would
        // pile up, and after a second enable one tap would call onAddBtnClick twice.
        addBtn->onClick.removeAll();
        addBtn->onClick.add([this] { onAddBtnClick(); });
    }
    needUpdate = true;
    UpdateInfo();
}

void LifeWidget::update() {
    if (needUpdate) UpdateInfo();
}

void LifeWidget::UpdateInfo() {
    auto& player = DataMng::Instance().PlayerData;
    TimerLogic timers;
    const bool unlimited = player.isUnlimitedLifeTime();
    // In the unlimited mode the count text is hidden below and so is not rewritten; the countdown
    // shows what is left of the window. In the counted mode it shows "FULL" or the time to the
    // next life.
    if (unlimited) {
        if (icon) icon->sprite = unlimitedLifeIcon;
        if (countDownText) countDownText->setText(timers.formatCountdown(timers.getUnlimitedLifeTime()));
    } else {
        if (icon) icon->sprite = lifeIcon;
        if (countText) countText->setText(std::to_string(player.getCurrentLife()));
        if (countDownText)
            countDownText->setText(player.isLifeFull() ? "FULL"
                                                       : timers.formatCountdown(timers.getRecoverLifeTime()));
    }
    if (addNode) addNode->setActive(!player.isLifeFull());
    if (countText) countText->node()->setActive(!unlimited);
}

void LifeWidget::onAddBtnClick() {
    // LifeUI closes itself when the lives are full, so it is not opened in that state.
    if (DataMng::Instance().PlayerData.isLifeFull()) return;
    UIHelp::Open("LifeUI");
}

}  // namespace Quorrel
