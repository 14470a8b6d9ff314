/*
 * Clears the counters of a level attempt and formats some of them as one log line.
 */
#include "foundation/analytics/LevelStatInfo.h"

namespace Quorrel {

void LevelStatInfo::Reset() {
    ShuffleNum = 0;
    HintNum = 0;
    GridNum = 0;
    OutOfCellNum = 0;
    TimeoutNum = 0;
    Duration = 0;
    StepNum = 0;
    CashConsume = 0;
}

std::string LevelStatInfo::ToString() const {
    // OutOfCellNum, TimeoutNum and CashConsume are left out. With 3 shuffles and 2 hints the
    // middle reads "ShuffleNum:3HintNum:2", without a space.
    return "Duration:" + std::to_string(Duration) + " ShuffleNum:" + std::to_string(ShuffleNum) +
           "HintNum:" + std::to_string(HintNum) + "GridNum:" + std::to_string(GridNum) +
           " StepNum:" + std::to_string(StepNum) + " StartTimes:" + std::to_string(StartTimes);
}

}  // namespace Quorrel
