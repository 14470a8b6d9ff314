/*
 * Keeps and draws the time left in a timed level. `begin` copies the total and the time left from
 * the level controller, update takes off the frame time while counting is on, and both go through
 * one redraw. That redraw also detects the end, so beginning with no time left opens the
 * out-of-time dialog at once.
 */
#include "level/RemainingTime.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfig.h"
#include "level/GameCtrl.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace Quorrel {

ENGINE_COMPONENT(RemainingTime);

using Vastrel::UI::UIBind;

namespace {

constexpr engine::Color kRed{1.0f, 0.3f, 0.3f, 1.0f};
constexpr engine::Color kWhite{1, 1, 1, 1};

}  // namespace

void RemainingTime::awake() {
    RedFill = UIBind::Get<engine::Image>(node(), "RedFill", "RemainingTime");
    BlueFill = UIBind::Get<engine::Image>(node(), "BlueFill", "RemainingTime");
    TextTime = UIBind::Get<engine::Text>(node(), "TextTime", "RemainingTime");
}

void RemainingTime::begin() {
    const GameCtrl& ctrl = GameCtrl::Instance();
    AllTime = ctrl.AllDCTime;
    LeftTime = ctrl.LeftDCTime;
    bCount = false;
    redraw();
}

void RemainingTime::StopCount() {
    bCount = false;
    GameCtrl::Instance().LeftDCTime = LeftTime;
}

void RemainingTime::update() {
    if (!bCount) return;
    // Any dialog over the in-game screen stops the clock.
    auto* ui = Vastrel::UI::UIManager::Instance();
    if (ui && ui->ShowUIRoot && ui->ShowUIRoot->childCount() > 1) return;
    LeftTime -= float(engine::Time::deltaTime());
    redraw();
}

std::string RemainingTime::FormatTime(float leftTime) {
    // 75.5 becomes 76.49, is cut to 76 and shows "01:16", while exactly 9 becomes 9.99 and stays
    // "00:09". Times below zero show "00:00".
    const int total = std::max(0, int(leftTime + 0.99f));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", total / 60, total % 60);
    return buf;
}

void RemainingTime::redraw() {
    // Without a time budget there is no timed level: nothing to draw and nothing ran out.
    if (AllTime <= 0) {
        bCount = false;
        return;
    }
    // Share of the budget left: 15 of 60 seconds gives 0.25. Both bars get it, but only one is
    // active at a time, so the colour changes without a jump in length.
    const float fill = LeftTime / AllTime;
    const bool late = LeftTime < float(GameConfig::DCChangeTime);
    if (RedFill) {
        RedFill->setFillAmount(fill);
        RedFill->node()->setActive(late);
    }
    if (BlueFill) {
        BlueFill->setFillAmount(fill);
        BlueFill->node()->setActive(!late);
    }
    if (TextTime) {
        TextTime->setText(FormatTime(LeftTime));
        TextTime->color = late ? kRed : kWhite;
    }
    if (LeftTime <= 0) {
        // Counting stops before the dialog opens, so the next update can't open a second one.
        bCount = false;
        UIHelp::Open("OutOfTimeUI");
    }
}

}  // namespace Quorrel
