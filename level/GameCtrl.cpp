#include "level/GameCtrl.h"

#include "board/BottomRegion.h"
#include "board/ChapterLogic.h"
#include "board/GameBoardHost.h"
#include "foundation/app/LogicMng.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {

GameCtrl& GameCtrl::Instance() {
    static GameCtrl instance;
    return instance;
}

void GameCtrl::Init() {
    PlayingLevelId = 0;
    PlayingType = PuzzleType::None;
    isGaming = false;
    canClick = false;
}

bool GameCtrl::checkItemHint() const {
    return GameBoardHost::RunningTrayFreeCount() > 4;
}

std::optional<MatchLevelData> GameCtrl::buildMatchLevelData() {
    return LogicMng::Instance().ChapterLogic.GetMatchLevelData(PlayingLevelId);
}

bool GameCtrl::checkMaxItemHint(ItemType type) const {
    if (!BottomRegion::instance || !checkItemHint()) return false;
    const auto& uses = DataMng::Instance().OtherData.itemUseNum;
    auto count = [&uses](ItemType t) {
        auto it = uses.find(t);
        return it == uses.end() ? 0 : it->second;
    };
    return (count(ItemType::Hint) > count(ItemType::Grid) ? ItemType::Hint : ItemType::Grid) == type;
}

void GameCtrl::startOvalo(bool fromHome) {
    startOvaloCalls.push_back(fromHome);
}

void GameCtrl::finish(float delay) {
    finishCalls.push_back(delay);
}

}  // namespace Quorrel
