/*
 * Fetches the board anew at each call, so no pointer outlives its level here.
 */
#include "level/Game.h"

#include "board/model/LevelBoard.h"
#include "board/view/GameBoardHost.h"

namespace Quorrel {

const LevelStat* Game::levelStat() const {
    const LevelBoard* board = GameBoardHost::Running();
    return board ? &board->levelStat : nullptr;
}

}  // namespace Quorrel
