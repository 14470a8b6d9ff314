#pragma once

#include <memory>
#include <vector>

#include "daily/DCCalendarMath.h"
#include "daily/DCCalendarView.h"
#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "foundation/clock/DateTime.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class DCCalendarDayWidget;
class DCRewardWidget;

/// "DCCalendarUI": the daily-challenge calendar as a screen of its own, with a close and a shop
/// button, a linear progress bar and a panel for the selected day's levels and stars. It
/// refreshes whenever a screen above it closes.
class DCCalendarUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(DCCalendarUI)

    engine::Text* TextMonth = nullptr;
    engine::Button* PrevMonthBtn = nullptr;
    engine::Button* NextMonthBtn = nullptr;
    engine::Node* CalendarObj = nullptr;
    std::string dayCellTemplate = "UI/Widgets/DCCalendarCell";
    engine::Text* CompleteDayTxt = nullptr;
    engine::Node* CompleteObj = nullptr;
    engine::Image* ProgressBar = nullptr;
    std::vector<DCRewardWidget*> DCRewardWidgets;
    engine::Button* PlayBtn = nullptr;
    engine::Button* PlayExpireBtn = nullptr;
    engine::Button* BackToNormalBtn = nullptr;
    engine::Node* SolvedObj = nullptr;
    engine::Text* ExpireCashTxt = nullptr;
    engine::Button* ShopBtn = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Button* CoverBtn = nullptr;
    engine::Text* TextCurDay = nullptr;
    std::vector<engine::Node*> CurDayLevel;
    std::vector<engine::Node*> CurDayStar;
    /// Kept for the template; the screen never reads it.
    DCCalendarDayWidget* ChoosenCalendar = nullptr;
    Vastrel::DateTime date;
    bool isPlaySolvedAnim = false;
    BottomButtonStatus bottomButtonStatus = BottomButtonStatus::None;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnResume() override;
    void update() override;

    void updateInfo();
    void updateRewardItemsInfo(int n);
    void updatePlayButton();
    void setRewardsCanClick(bool canClick);
    void onPrevMonth();
    void onNextMonth();
    void onSelectMDay(int mDay);
    void onPlay();
    void onPlayExpire();
    void onBackToNormal();
    void OnClose();
    void OnShop();
    DCCalendarDayWidget* cell(int index) const;

  private:
    DCCalendarControls controls() const;
    static engine::Task<void> PlayButtonFlow(engine::Ref<DCCalendarUI> self);
    void registerHandlers();
};

}  // namespace Quorrel
