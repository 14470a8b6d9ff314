/*
 * Decides whether the update reward is due, marks it in the saved data and pays it; the mark is
 * written when the screen opens, while the coins come from the later Collect call.
 */
#include "daily/UpdateAppRewardLogic.h"

#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIHelp.h"

namespace Quorrel {

bool UpdateAppRewardLogic::IsNeedToShow() const {
    return !LogicMng::Instance().UpdateAppLogic.IsNeedUpdate() &&
           DataMng::Instance().OtherData.UpdateRewardAppVersion < Vastrel::AppConfig::Version;
}

bool UpdateAppRewardLogic::ShowIfNeeded() {
    if (!IsNeedToShow()) return false;
    Show();
    return true;
}

void UpdateAppRewardLogic::Show() {
    auto& other = DataMng::Instance().OtherData;
    // Saved before the screen opens, so another ShowIfNeeded in this version finds the mark no
    // longer below Version.
    other.UpdateRewardAppVersion = Vastrel::AppConfig::Version;
    other.Save();
    UIHelp::Open("UpdateAppRewardUI");
}

int UpdateAppRewardLogic::Collect() {
    DataMng::Instance().PlayerData.addCash(RewardCash, true);
    UpdateVersionRewardTrackEvent e;
    e.RewardCash = RewardCash;
    e.Trigger();
    return RewardCash;
}

}  // namespace Quorrel
