#pragma once

#include <functional>
#include <string>
#include <vector>

#include "daily/DCCalendarMath.h"
#include "daily/DCCalendarView.h"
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
class DailyPage : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(DailyPage)

    engine::Button* CoverBtn = nullptr;
    engine::Text* TextMonth = nullptr;
    engine::Button* PrevMonthBtn = nullptr;
    engine::Button* NextMonthBtn = nullptr;
    engine::Node* CalendarObj = nullptr;
    std::string dayCellTemplate = "UI/Widgets/DCCalendarDay";
    engine::Text* CompleteDayTxt = nullptr;
    engine::Node* CompleteObj = nullptr;
    engine::Image* ProgressBar = nullptr;
    std::vector<TimeMode_DCRewardWidget*> DCRewardWidgets;
    std::vector<engine::Vec2> stepFillList;
    std::vector<engine::Vec2> stepPosXList;
    engine::Color rewardStarNumcolor1{0.6f, 0.5f, 0.4f, 1};
    engine::Color rewardStarNumcolor2{0.2f, 0.6f, 0.2f, 1};
    engine::Button* PlayBtn = nullptr;
    engine::Button* PlayExpireBtn = nullptr;
    engine::Button* BackToNormalBtn = nullptr;
    engine::Node* SolvedObj = nullptr;
    engine::Text* ExpireCashTxt = nullptr;
    /// The selected day; its month is the month shown.
    Vastrel::DateTime date;
    bool isPlaySolvedAnim = false;
    BottomButtonStatus bottomButtonStatus = BottomButtonStatus::None;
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
    /// Started, not awaited.
    void updatePlayButton();
    void setRewardsCanClick(bool canClick);
    void onPrevMonth();
    void onNextMonth();
    void onSelectMDay(int mDay);
    void onPlay();
    void onPlayExpire();
    void onBackToNormal();
    /// The cell named `index`, or null.
    TimeMode_DCCalendarDayWidget* cell(int index) const;

  private:
    DCCalendarControls controls() const;
    static engine::Task<void> PlayButtonFlow(engine::Ref<DailyPage> self);
    static engine::Task<void> PlayFlow(engine::Ref<DailyPage> self, bool regular);
    void buildGrid();
    void OnHideReward();

    std::vector<std::string> rewardWidgetNames{"DCRewardWidget0", "DCRewardWidget1", "DCRewardWidget2"};
};

}  // namespace Quorrel
