#pragma once

#include <vector>

#include "daily/CalendarDayData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Animator;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// A day's row of stars that fills up star by star on a timed sequence and turns the day's
/// background to Finished when the last star is in.
class DCLevelStarWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(DCLevelStarWidget)

    /// Indexed by CalendarDayType.
    std::vector<engine::Node*> bgList;
    std::vector<engine::Text*> dayTextList;
    std::vector<engine::Node*> starList;
    std::vector<engine::Animator*> starAnimList;
    CalendarDayType type = CalendarDayType::PastUnfinished;
    int count = 0;
    float intervalTime = 0.5f;
    float changeIntervalTime = 0.3f;
    float speed = 1;
    /// The length of the sequence built last.
    float totalTime = 0;
    bool isAnimFinished = true;

    void awake() override;
    void onEnable() override;
    void InitStars(int count, int dayNum, CalendarDayType type);
    void PlayAnimUpToCount(int count);
    void RefreshBgList();
};

}  // namespace Quorrel
