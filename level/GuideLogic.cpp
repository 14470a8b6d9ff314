#include "level/GuideLogic.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "level/GuideTable.h"

namespace Quorrel {

namespace {

const std::vector<GuideElement*>& guideRows() {
    return GameTable::GetTable<GuideTable>().GetAllElement();
}

bool isTool(ItemType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 2;
}

}  // namespace

void GuideLogic::Init() {
    auto& other = DataMng::Instance().OtherData;
    while (static_cast<int>(other.GuideSteps.size()) < GuideCount) other.GuideSteps.push_back(0);
    other.Save();
}

int GuideLogic::GetGuideStep(GuideType type) {
    const auto& steps = DataMng::Instance().OtherData.GuideSteps;
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(steps.size()) ? steps[index] : 0;
}

int GuideLogic::GetMaxStep(GuideType type) {
    int most = 0;
    for (const auto* row : guideRows())
        if (row->Type == static_cast<int>(type)) most = std::max(most, row->Step);
    return most;
}

const GuideElement* GuideLogic::FindStep(GuideType type, int step) {
    for (const auto* row : guideRows())
        if (row->Type == static_cast<int>(type) && row->Step == step) return row;
    return nullptr;
}

int GuideLogic::GetGuideLevel(GuideType type) {
    for (const auto* row : guideRows())
        if (row->Type == static_cast<int>(type)) return row->LevelId;
    engine::Log::warning("Guide table has no rows for tutorial " + std::to_string(static_cast<int>(type)) +
                         "; its tutorial level reads 0");
    return 0;
}

GuideType GuideLogic::GetGuideTypeByItemType(ItemType type) {
    switch (type) {
        case ItemType::Hint:
            return GuideType::Hint;
        case ItemType::Grid:
            return GuideType::ExtraGrid;
        case ItemType::Shuffle:
            return GuideType::Shuffle;
        default:
            return GuideType::Invalid;
    }
}

bool GuideLogic::IsGuideFinished(GuideType type) const {
    return GetMaxStep(type) < GetGuideStep(type);
}

bool GuideLogic::isGuidingByGuideType(GuideType type) const {
    return curType != GuideType::Invalid && curType == type;
}

bool GuideLogic::CanShowItemButton(ItemType type) const {
    if (!GameConfig::IsGuide() || !isTool(type)) return true;
    const int level = GetGuideLevel(GetGuideTypeByItemType(type));
    const int playerLevel = DataMng::Instance().PlayerData.Level;
    const auto& ctrl = GameCtrl::Instance();
    if (ctrl.PlayingType == PuzzleType::Regular) return ctrl.PlayingLevelId >= level && playerLevel >= level;
    return playerLevel >= level;
}

bool GuideLogic::isGuideLevelByItemType(ItemType type) const {
    if (!GameConfig::IsGuide() || !isTool(type)) return false;
    const auto& ctrl = GameCtrl::Instance();
    if (ctrl.PlayingType != PuzzleType::Regular) return false;
    // A tool without rows has level 0, which no level carries: it is never free.
    return ctrl.PlayingLevelId == GetGuideLevel(GetGuideTypeByItemType(type));
}

}  // namespace Quorrel
