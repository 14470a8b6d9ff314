#pragma once

#include "foundation/data/ItemType.h"
#include "level/GuideType.h"

namespace Quorrel {

/// The tutorials. Their steps and message handlers come with the tutorial; here the saved
/// progress is set up and the gates answer that no tutorial runs.
class GuideLogic {
  public:
    /// Number of tutorials, one progress entry each.
    static constexpr int GuideCount = 5;

    /// Pads the saved tutorial progress to one entry per tutorial and saves it.
    void Init();
    bool CanShowItemButton(ItemType /*type*/) const { return false; }
    bool isGuideLevelByItemType(ItemType /*type*/) const { return false; }
    bool isGuidingByGuideType(GuideType /*type*/) const { return false; }
};

}  // namespace Quorrel
