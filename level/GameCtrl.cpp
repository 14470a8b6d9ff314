#include "level/GameCtrl.h"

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

}  // namespace Quorrel
