/*
 * Awaits a rewarded video and turns its outcome into a coin amount, worked out only after the ad
 * ends.
 */
#include "daily/ClearLogic.h"

#include "foundation/registry/LogicMng.h"
#include "monetization/AdLogic.h"

namespace Quorrel {

engine::Task<int> ClearLogic::WatchDCRV() {
    auto show = LogicMng::Instance().AdLogic.ShowRewarded(RewardedAdFrom::DCClear);
    const bool earned = co_await show;
    co_return earned ? AdLogic::CalcRVCash(RewardedAdFrom::DCClear) : 0;
}

}  // namespace Quorrel
