#include "level/GameCtrl.h"

#include "board/GameBoardHost.h"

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

void GameCtrl::startOvalo(bool fromHome) {
    startOvaloCalls.push_back(fromHome);
}

void GameCtrl::finish(float delay) {
    finishCalls.push_back(delay);
}

}  // namespace Quorrel
