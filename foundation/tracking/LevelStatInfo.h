#pragma once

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
