#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The rank league panel of the level-clear screen: the rank before this level and, while the
/// league runs, the medal animation of the points won. With no league running it shows the
/// star and its animation takes no time.
class RankLevelClearWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RankLevelClearWidget)

    engine::Text* rankText = nullptr;
    engine::Node* starImg = nullptr;
    engine::Node* medalNode = nullptr;
    /// The rank shown; 0 while the star shows.
    int shownRank = -1;

    /// A rank of 0 or less shows the star instead of a number.
    void setRankText(int rank);
    /// Seconds the medal animation lasts: 1.5, or 2.4 with a score multiplier above 1; 0 while
    /// the league is not running.
    float collectAnim();

    void awake() override;
};

}  // namespace Quorrel
