#include "daily/DCLogic.h"

#include "daily/DCLevelTable.h"
#include "foundation/tables/GameTable.h"

namespace Quorrel {

std::optional<MatchLevelData> DCLogic::GetMatchLevelData(int nLevelId) const {
    const DCLevelElement* row = GameTable::GetTable<DCLevelTable>().GetElement(nLevelId);
    if (!row) return std::nullopt;
    MatchLevelData data;
    data.ID = nLevelId;
    data.Level = nLevelId;
    data.limitTime = row->Time;
    // The type pool is drawn for the daily level's own id.
    data.Step1.SetValue(row->Content, nLevelId);
    data.Step2.SetValue("", nLevelId);
    return data;
}

}  // namespace Quorrel
