#pragma once

#include <functional>
#include <string>
#include <vector>

#include "daily/DCCalendarPanel.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "foundation/clock/DateTime.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class TimeMode_DCCalendarDayWidget;
class TimeMode_DCRewardWidget;

/// Page 2 of the home screen: one month of the daily challenge as a calendar, its progress bar
/// with the three month boxes, and one action button for the selected day. Below the unlock
/// level a lock covers it.
class DailyPage : public engine::Component,
                  public DCCalendarPanel<DailyPage, TimeMode_DCCalendarDayWidget, TimeMode_DCRewardWidget> {
  public:
    ENGINE_COMPONENT_NAME(DailyPage)

    DailyPage() : DCCalendarPanel("UI/Widgets/DCCalendarDay") {}

    std::vector<engine::Vec2> stepFillList;
    std::vector<engine::Vec2> stepPosXList;
    engine::Color rewardStarNumcolor1{0.6f, 0.5f, 0.4f, 1};
    engine::Color rewardStarNumcolor2{0.2f, 0.6f, 0.2f, 1};
    /// Set by the home screen: a level was started from this page.
    std::function<void()> enterGameAction;
    std::function<void(bool)> mainCanClickAction;
    engine::Node* lockNode = nullptr;
    engine::Node* lockBtnNode = nullptr;
    engine::Node* unlockNode = nullptr;
    engine::Text* lockText = nullptr;

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void awake() override;
    void update() override;

    /// Each time the home screen turns to the page; the solved animation never plays here.
    void initView(bool isPlaySolvedAnim);
    void updateLockStatus();
    void updateInfo();
    void updateRewardItemsInfo(int n);
    void onPlay();
    void onBackToNormal();

  private:
    static engine::Task<void> PlayFlow(engine::Ref<DailyPage> self, bool regular);

    std::vector<std::string> rewardWidgetNames{"DCRewardWidget0", "DCRewardWidget1", "DCRewardWidget2"};
};

}  // namespace Quorrel
