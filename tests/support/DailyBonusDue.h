#pragma once

#include <memory>

#include "daily/DailyBonusTable.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/tables/GameTable.h"

namespace testsupport {

/// Makes the daily bonus due (level 11 on a day after the first start, never taken) or not
/// (taken today), through the records the rule reads; a due bonus gets a row to draw from.
inline void setDailyBonusDue(bool due) {
    auto& data = Quorrel::DataMng::Instance();
    const auto now = Vastrel::DateTimeUtil::Now();
    if (due) {
        auto* rows = Quorrel::GameTable::FindTable<Quorrel::DailyBonusTable>();
        if (!rows || rows->GetAllElement().empty()) {
            auto one = std::make_unique<Quorrel::DailyBonusTable>("DailyBonus");
            one->CreatePlainTable(
                "Id\tWeight\tType\tReward\tHintRatioConditionFrom\tHintRatioConditionTo\n1\t1\t1\t1\t-"
                "1\t99999\n");
            Quorrel::GameTable::SetTableForTest(std::move(one));
        }
        if (data.PlayerData.Level < 11) data.PlayerData.Level = 11;
        data.PlayerData.FirstAccessTime = now.AddDays(-2);
        data.OtherData.LastDailyBonusTime = Vastrel::DateTime::MinValue();
    } else {
        data.OtherData.LastDailyBonusTime = now;
    }
}

}  // namespace testsupport
