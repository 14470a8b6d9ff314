#pragma once

#include <functional>
#include <vector>

#include "daily/CalendarDayData.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class CanvasGroup;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// One day cell of the daily page's month grid. An inactive cell keeps its place in the grid,
/// invisible and deaf to taps.
class TimeMode_DCCalendarDayWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(TimeMode_DCCalendarDayWidget)

    engine::Button* SelfButton = nullptr;
    /// Indexed by CalendarDayType.
    std::vector<engine::Node*> BgList;
    engine::Node* SelectFrameObj = nullptr;
    engine::Node* FinishIcon = nullptr;
    engine::Node* selectCompleted = nullptr;
    engine::Node* selectTxt = nullptr;
    std::vector<engine::Text*> DayTxts;
    int monthDay = 0;
    bool isActive = false;
    std::function<void(int)> selectAction;

    void awake() override;
    void start() override;
    void UpdateInfo(const CalendarDayData& dayData);
    void setActive(bool active);
    void OnSelect();

  private:
    engine::CanvasGroup* group = nullptr;
};

}  // namespace Quorrel
