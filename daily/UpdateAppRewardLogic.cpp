#include "daily/UpdateAppRewardLogic.h"

#include "ui/UIHelp.h"

namespace Quorrel {

bool UpdateAppRewardLogic::ShowIfNeeded() {
    if (!Control.rewardDue) return false;
    UIHelp::Open("UpdateAppRewardUI");
    return true;
}

}  // namespace Quorrel
