#include "races/VadEridLogic.h"

#include "foundation/config/RemoteConfigParam.h"
#include "level/GameCtrl.h"

#include "foundation/core/StandInAnswer.h"
#include "ui/UIHelp.h"

namespace Quorrel {

void VadEridLogic::Init() {
    InitAsync().detach("VadEridLogic::Init");
}

engine::Task<void> VadEridLogic::InitAsync() {
    activity = GActivity(GActivityType::VadErid, Control.status);
    auto answer = Vastrel::DoneNextFrame();
    co_await answer;
}

void VadEridLogic::ShowStart() {
    if (activity.status == GActivityStatus::Ready) UIHelp::Open("VadEridStartUI");
}

void VadEridLogic::Show() {
    if (activity.status == GActivityStatus::Result) UIHelp::Open("VadEridUI");
}

bool VadEridLogic::checkLevelClearActive() const {
    return RemoteConfigParam::GetBool("IsVadEridOpen", true) &&
           GameCtrl::Instance().PlayingType == PuzzleType::Regular;
}

}  // namespace Quorrel
