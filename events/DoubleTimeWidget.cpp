/*
 * Shows a countdown while TimerLogic reports double-score seconds and collapses itself when they
 * run out. awake() binds the child nodes and the button, initView() decides between shown and
 * hidden, and update() then rewrites the text each frame. rootNode's active flag is the shared
 * state: once it is off, update() stops early and does not bring the widget back by itself, so a
 * new boost needs another initView().
 */
#include "events/DoubleTimeWidget.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "events/DoubleItemTip.h"
#include "foundation/data/TimerLogic.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(DoubleTimeWidget);

using Vastrel::UI::UIBind;

void DoubleTimeWidget::awake() {
    rootNode = UIBind::Child(node(), "rootNode", "DoubleTimeWidget");
    btn = UIBind::Get<engine::Button>(node(), "btn", "DoubleTimeWidget");
    tipPos = UIBind::Child(node(), "tipPos", "DoubleTimeWidget");
    TimeText = UIBind::Get<engine::Text>(node(), "TimeText", "DoubleTimeWidget");
    tip = UIBind::Get<DoubleItemTip>(node(), "tip", "DoubleTimeWidget", false);
    UIBind::Click(btn, [this] {
        if (tip && tipPos) tip->showItemsTips(tipPos->position());
    });
}

void DoubleTimeWidget::initView() {
    if (tip) tip->hideItemsTips();
    const int seconds = TimerLogic().getDoubleScoreTime();
    engine::Log::info("<color=green>DoubleTimeWidget-->initView</color> " + std::to_string(seconds));
    setShown(seconds > 0);
    if (seconds > 0 && TimeText) TimeText->setText(TimerLogic().formatCountdown(seconds));
}

void DoubleTimeWidget::hideView() {
    if (tip) tip->hideItemsTips();
    setShown(false);
}

void DoubleTimeWidget::setShown(bool shown) {
    if (rootNode) rootNode->setActive(shown);
    node()->setLocalScale(shown ? 1.0f : 0.0f);
    // Neighbours in a layout row move in this same frame, not the next.
    engine::LayoutGroup::forceLayout();
}

void DoubleTimeWidget::update() {
    if (!rootNode || !rootNode->activeSelf()) return;
    if (engine::Input::pointerHeld() && tip) tip->hideItemsTips();
    const int seconds = TimerLogic().getDoubleScoreTime();
    // At zero initView() takes its hiding branch, which turns rootNode off, so this runs once per
    // expiry and not in each later frame.
    if (seconds <= 0)
        initView();
    else if (TimeText)
        TimeText->setText(TimerLogic().formatCountdown(seconds));
}

}  // namespace Quorrel
