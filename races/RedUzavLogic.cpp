#include "races/RedUzavLogic.h"

#include "foundation/config/RemoteConfigParam.h"
#include "level/GameCtrl.h"
#include "ui/UIHelp.h"

namespace Quorrel {

void RedUzavLogic::Init() {
    activity = GActivity(GActivityType::RedUzav, Control.status);
}

int RedUzavLogic::gameGetScore(int count) {
    const int add = count * GameCtrl::Instance().activityScoreMulti;
    gameScore += add;
    return add;
}

void RedUzavLogic::Show() {
    if (activity.status == GActivityStatus::Ready) UIHelp::Open("RedUzavStartUI");
}

void RedUzavLogic::ShowResult() {
    if (activity.status == GActivityStatus::Result) UIHelp::Open("RedUzavUI");
}

bool RedUzavLogic::checkLevelClearActive() const {
    return RemoteConfigParam::GetBool("IsRedUzavOpen", true) &&
           GameCtrl::Instance().PlayingType == PuzzleType::Regular;
}

}  // namespace Quorrel
