/*
 * Counts eligible checks per day and recommends the daily puzzle from the second one on, until
 * Show has run that day.
 */
#include "daily/DCRecommendLogic.h"

#include "foundation/clock/DateTimeUtil.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameUtils.h"
#include "ui/UIHelp.h"

namespace Quorrel {

// Asking changes the count, so an extra call brings the pop-up forward: the day's first eligible
// call counts 1 and returns false, the second counts 2 and returns true.
bool DCRecommendLogic::IsNeedToShow() {
    const auto& logic = LogicMng::Instance().DCLogic;
    if (GameUtils::GetLevelKind() != LevelKind::Regular || !logic.isUnlocked() || !logic.isTodayNotStarted())
        return false;
    const std::string today = Vastrel::DateTimeUtil::Now().ToString("yyyyMMdd");
    if (today != curYMDDate) {
        curYMDDate = today;
        todayPlayRegularLevelTimes = 0;
        isTodayPopDCStart = false;
    }
    ++todayPlayRegularLevelTimes;
    return !isTodayPopDCStart && todayPlayRegularLevelTimes > 1;
}

void DCRecommendLogic::Show() {
    isTodayPopDCStart = true;
    UIHelp::Open("DCRecommendUI");
}

}  // namespace Quorrel
