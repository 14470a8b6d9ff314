/*
 * Sorts the player by payment and balance and works out reward multipliers. A bonus ratio goes
 * through ownRow, which picks the table row by payment, and drawRatio, which draws from that row's
 * range and multiplies by GetAdjustRatio. Missing table data counts as a factor of 1 and is
 * logged.
 */
#include "daily/UserTypeLogic.h"

#include <string>

#include "daily/CashRewardAdjustTable.h"
#include "daily/UserTypeTable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/tables/GameTable.h"

namespace Quorrel {

namespace {

constexpr int kPayingRow = 1;
constexpr int kNeverPaidRow = 2;

}  // namespace

int UserTypeLogic::GetType() const {
    const auto& player = DataMng::Instance().PlayerData;
    const bool enough = player.Cash >= GameConfig::UnitCashNum;
    if (player.IsBought()) return enough ? 0 : 1;
    return enough ? 2 : 3;
}

float UserTypeLogic::GetAdjustRatio() const {
    // The cast keeps fractions of a unit: if a unit were 100, a balance of 250 would give 2.5.
    const double units = static_cast<double>(DataMng::Instance().PlayerData.Cash) / GameConfig::UnitCashNum;
    const auto& rows = GameTable::GetTable<CashRewardAdjustTable>().GetAllElement();
    if (rows.empty()) {
        // The reward is still paid, only without the balance correction.
        engine::Log::warning("UserTypeLogic: \"CashRewardAdjust\" has no rows; ratio 1");
        return 1.0f;
    }
    // Thresholds of 1, 5 and 10 with 2.5 units stop at 5; with 20 units the last row is taken. The
    // first match wins, so the thresholds need to ascend.
    for (const CashRewardAdjustElement* row : rows)
        if (static_cast<double>(row->HintRatio) >= units || row == rows.back()) return row->RewardRatio;
    return rows.back()->RewardRatio;
}

UserTypeElement* UserTypeLogic::ownRow() {
    const int id = DataMng::Instance().PlayerData.IsBought() ? kPayingRow : kNeverPaidRow;
    return GameTable::GetTable<UserTypeTable>().GetElement(id);
}

float UserTypeLogic::drawRatio(const std::vector<float>* list, const char* column) const {
    if (!list || list->size() < 2) {
        const std::string what = list
                                     ? std::string("\"UserType\" ") + column + " holds fewer than two numbers"
                                     : std::string("\"UserType\" has no row for this player");
        engine::Log::warning("UserTypeLogic: " + what + "; ratio 1");
        return 1.0f;
    }
    // Each call draws anew, so a caller that both shows and pays a bonus has to keep the result.
    const float r = engine::UnseededRandom::range((*list)[0], (*list)[1]);
    return r * GetAdjustRatio();
}

float UserTypeLogic::GetDailyBonusRatio() const {
    UserTypeElement* row = ownRow();
    return drawRatio(row ? &row->DailyBonusRatio : nullptr, "DailyBonusRatio");
}

float UserTypeLogic::GetChapterBonusRatio() const {
    UserTypeElement* row = ownRow();
    return drawRatio(row ? &row->ChapterBonusRatio : nullptr, "ChapterBonusRatio");
}

}  // namespace Quorrel
