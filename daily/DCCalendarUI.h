#pragma once

#include <memory>
#include <vector>

#include "daily/DCCalendarPanel.h"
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
class DCCalendarUI : public Vastrel::UI::BaseUI,
                     public DCCalendarPanel<DCCalendarUI, DCCalendarDayWidget, DCRewardWidget> {
  public:
    ENGINE_COMPONENT_NAME(DCCalendarUI)

    DCCalendarUI() : DCCalendarPanel("UI/Widgets/DCCalendarCell") {}

    engine::Button* ShopBtn = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Text* TextCurDay = nullptr;
    std::vector<engine::Node*> CurDayLevel;
    std::vector<engine::Node*> CurDayStar;
    /// Kept for the template; the screen never reads it.
    DCCalendarDayWidget* ChoosenCalendar = nullptr;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnResume() override;
    void update() override;

    void updateInfo();
    void updateRewardItemsInfo(int n);
    void onPlay();
    void onBackToNormal();
    void OnClose();
    void OnShop();

  private:
    void registerHandlers();
};

}  // namespace Quorrel
