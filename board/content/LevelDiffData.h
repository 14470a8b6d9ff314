/*
 * Lists the stored difficulty counters and passes each, under its name, to whatever visitor
 * jsonFields is given. StorageOf takes the class itself as template argument, so the base can
 * reach this template, which couldn't be virtual. A field added to the class must be listed there
 * too, or the visitor won't see it.
 */
#pragma once

#include <string>

#include "foundation/data/Storage.h"

namespace Quorrel {

/// The player's failure and tool-use counts from which the stack difficulty is adapted;
/// stays on the device.
class LevelDiffData : public Vastrel::Data::StorageOf<LevelDiffData> {
  public:
    int Version = 1;
    int RegularCurLevelId = 0;
    int RegularCurLevelFailNum = 0;
    int RegularPerAdjustFailNum = 0;
    bool RegularHasPaid = false;
    int RegularAdjustLevelId = 0;
    int RegularDiff = 2;
    int RegularDiffChangeInLevel = 0;
    int DCPerAdjustFailNum = 0;
    int DCDiff = 0;

    std::string GetName() const override { return "LevelDiffData"; }

    template <class V>
    void jsonFields(V& v) {
        // The visitor gets these literal names, so a member can be renamed without changing the
        // name it goes by here.
        v.field("Version", Version);
        v.field("RegularCurLevelId", RegularCurLevelId);
        v.field("RegularCurLevelFailNum", RegularCurLevelFailNum);
        v.field("RegularPerAdjustFailNum", RegularPerAdjustFailNum);
        v.field("RegularHasPaid", RegularHasPaid);
        v.field("RegularAdjustLevelId", RegularAdjustLevelId);
        v.field("RegularDiff", RegularDiff);
        v.field("RegularDiffChangeInLevel", RegularDiffChangeInLevel);
        v.field("DCPerAdjustFailNum", DCPerAdjustFailNum);
        v.field("DCDiff", DCDiff);
    }
};

}  // namespace Quorrel
