#include "daily/AllowTrackingLogic.h"

#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "ui/UIHelp.h"

namespace Quorrel {

void AllowTrackingLogic::Init() {}

void AllowTrackingLogic::Show() {
    auto& player = DataMng::Instance().PlayerData;
    player.HasPopTracking = true;
    player.PopAllowTrackingTime = Vastrel::DateTimeUtil::Now();
    player.Save();
    UIHelp::Open("AllowTrackingUI");
}

}  // namespace Quorrel
