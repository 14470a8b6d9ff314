#pragma once

#include <vector>

#include "foundation/core/BaseEventParams.h"
#include "foundation/data/ItemType.h"
#include "level/GuideElement.h"
#include "level/GuideType.h"

namespace Quorrel {

class GuideUI;

/// The tutorials: decides when one starts, advances it as the player does what a step asks,
/// keeps each tutorial's progress in the saved records and tells the tool buttons when they
/// may show and when their use is free.
class GuideLogic {
  public:
    /// Number of tutorials, one progress entry each.
    static constexpr int GuideCount = 5;

    /// Pads the saved tutorial progress to one entry per tutorial, saves it and listens to
    /// the board's and the tool buttons' messages.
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

    /// Starts the tutorial the running level starts, else the collect-tile one when due.
    void Check();
    /// Starts (Freshman: restarts) or resumes `type`; false when it was finished.
    bool checkGuide(GuideType type);
    /// `step` 1: the second stage slid in; 0: the level started.
    void CheckLevelStep(int step);
    /// Shows the current step of `type`, opening the tutorial screen when needed.
    void step(GuideType type);
    /// The player did what the current step asked: on to the next step, or the end.
    void FinishCurAndNext(Vastrel::BaseEventParams* params = nullptr);

  private:
    void OnLevelGuideStart(Vastrel::BaseEventParams*);
    void OnLevelGridGuide(Vastrel::BaseEventParams*);
    void OnLevelStep2Guide(Vastrel::BaseEventParams*) { CheckLevelStep(1); }
    void OnTriggerCardBuyGuide(Vastrel::BaseEventParams*) {}
    static void setGuideStep(GuideType type, int value);
    static GuideUI* openGuideUI();
};

}  // namespace Quorrel
