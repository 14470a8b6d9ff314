#pragma once

#include <vector>

#include "foundation/data/ItemType.h"
#include "level/GuideElement.h"
#include "level/GuideType.h"

namespace Quorrel {

/// The tutorials: decides when one starts, advances it as the player does what a step asks,
/// keeps each tutorial's progress in the saved records and tells the tool buttons when they
/// may show and when their use is free.
class GuideLogic {
  public:
    /// Number of tutorials, one progress entry each.
    static constexpr int GuideCount = 5;

    /// Pads the saved tutorial progress to one entry per tutorial and saves it.
    void Init();

    /// The tutorial that runs now; Invalid when none.
    GuideType curType = GuideType::Invalid;

    /// The saved current step of `type`; 0 when never started or when the entry is missing.
    static int GetGuideStep(GuideType type);
    /// The largest step number among the rows of `type`; 0 without rows.
    static int GetMaxStep(GuideType type);
    /// The row of `type` numbered `step`, or null.
    static const GuideElement* FindStep(GuideType type, int step);
    /// The tutorial's level: the level of its first row; 0 (with a warning) without rows.
    static int GetGuideLevel(GuideType type);
    static GuideType GetGuideTypeByItemType(ItemType type);

    bool IsGuideFinished(GuideType type) const;
    bool isGuidingByGuideType(GuideType type) const;
    /// The tool's button shows once the player (and, in a regular level, the level) reached
    /// the tool's tutorial level.
    bool CanShowItemButton(ItemType type) const;
    /// The running regular level is the tool's tutorial level, where the tool is free.
    bool isGuideLevelByItemType(ItemType type) const;
};

}  // namespace Quorrel
