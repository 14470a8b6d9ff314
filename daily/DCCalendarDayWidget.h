#pragma once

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

class DCCalendarUI;

/// One day cell of the calendar screen: its kind, the day's stars and the selection, reporting
/// taps to its screen. An inactive cell keeps its place, invisible and deaf.
class DCCalendarDayWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(DCCalendarDayWidget)

    engine::Button* SelfButton = nullptr;
    std::vector<engine::Node*> BgList;
    engine::Node* SelectFrameObj = nullptr;
    std::vector<engine::Node*> StarList;
    engine::Node* Star = nullptr;
    std::vector<engine::Text*> DayTxts;
    int monthDay = 0;
    bool isActive = false;
    DCCalendarUI* dCCalendarUI = nullptr;

    void awake() override;
    void start() override;
    void UpdateInfo(const CalendarDayData& dayData, DCCalendarUI* screen);
    void setActive(bool active);
    void OnSelect();

  private:
    engine::CanvasGroup* group = nullptr;
};

}  // namespace Quorrel
