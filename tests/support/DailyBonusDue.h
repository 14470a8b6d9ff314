#pragma once

#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"

namespace testsupport {

/// Makes the daily bonus due (level 11 on a day after the first start, never taken) or not
/// (taken today), through the records the rule reads.
inline void setDailyBonusDue(bool due) {
    auto& data = Quorrel::DataMng::Instance();
    const auto now = Vastrel::DateTimeUtil::Now();
    if (due) {
        if (data.PlayerData.Level < 11) data.PlayerData.Level = 11;
        data.PlayerData.FirstAccessTime = now.AddDays(-2);
        data.OtherData.LastDailyBonusTime = Vastrel::DateTime::MinValue();
    } else {
        data.OtherData.LastDailyBonusTime = now;
    }
}

}  // namespace testsupport
