#include "events/GoldenLogic.h"

#include "level/GameCtrl.h"
#include "ui/UIHelp.h"

namespace Quorrel {

void GoldenLogic::Init() {
    activity = GActivity(Control.type, Control.status);
    gameScore = 0;
    gameTotalGetScore = 0;
}

int GoldenLogic::gameGetGolden(int count) {
    const int add = count * GameCtrl::Instance().activityScoreMulti;
    gameScore += add;
    return add;
}

void GoldenLogic::addGoldenToPlayer() {
    gameTotalGetScore += gameScore;
    gameScore = 0;
}

void GoldenLogic::Show() {
    if (activity.status == GActivityStatus::Go) UIHelp::Open("CoffeeTimeUI");
}

}  // namespace Quorrel
