#pragma once

#include <string>

namespace Quorrel {

/// The statistics of one level: how often it was started and what the current attempt used.
class LevelStatInfo {
  public:
    int Version = 1;
    int StartTimes = 0;
    int ShuffleNum = 0;
    int HintNum = 0;
    int GridNum = 0;
    int OutOfCellNum = 0;
    int TimeoutNum = 0;
    int Duration = 0;
    int StepNum = 0;
    int CashConsume = 0;

    /// Clears what the current attempt used; keeps the version and the start count.
    void Reset();
    LevelStatInfo Clone() const { return *this; }
    /// "Duration:{0} ShuffleNum:{1}HintNum:{2}GridNum:{3} StepNum:{4} StartTimes:{5}", as the
    /// level-statistics log has always shown it.
    std::string ToString() const;

    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("StartTimes", StartTimes);
        v.field("ShuffleNum", ShuffleNum);
        v.field("HintNum", HintNum);
        v.field("GridNum", GridNum);
        v.field("OutOfCellNum", OutOfCellNum);
        v.field("TimeoutNum", TimeoutNum);
        v.field("Duration", Duration);
        v.field("StepNum", StepNum);
        v.field("CashConsume", CashConsume);
    }
};

}  // namespace Quorrel
