/*
 * Answers a level lookup straight from the registered LevelTable, without keeping any state.
 */
#include "board/ChapterLogic.h"

#include "board/LevelTable.h"
#include "foundation/tables/GameTable.h"

namespace Quorrel {

LevelElement* ChapterLogic::GetLevelElement(int levelId) {
    return GameTable::GetTable<LevelTable>().GetElement(levelId);
}

}  // namespace Quorrel
