#pragma once

#include <memory>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quorrel {

class DailyPage;
class LifeWidget;
class MainPage;
class PagesPanelView;
class RewardIconItem;
class ShopPage;
class UIToggleGroup;

/// The home screen "MainUI": three pages in a pager with a tab bar (0 shop, 1 main, 2 daily),
/// the settings and shop buttons and the lives counter. It reopens on the page it showed last
/// and runs the home pass of the pop-up queue at each opening.
class MainUI : public Vastrel::UI::BaseUI, public engine::AnimationEventReceiver {
  public:
    ENGINE_COMPONENT_NAME(MainUI)
    MainUI();

    /// A point with depth, as the curved flight computes it.
    struct Vec3 {
        float x = 0, y = 0, z = 0;
        bool operator==(const Vec3&) const = default;
    };

    engine::Button* ShopBtn = nullptr;
    engine::Button* SettingBtn = nullptr;
    PagesPanelView* pagesPanel = nullptr;
    UIToggleGroup* toggleGroup = nullptr;
    MainPage* mainPage = nullptr;
    ShopPage* shopPage = nullptr;
    DailyPage* dailyPage = nullptr;
    LifeWidget* lifeWidget = nullptr;
    RewardIconItem* reward = nullptr;
    float collectTime = 0.45f;
    /// The page shown: 0 shop, 1 main, 2 daily; −1 before the first opening. Kept between openings.
    int currentIndex = -1;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnAfterOpen() override;
    void OnResume() override { BaseUI::OnResume(); }

    void initPageByIndex(int pageIndex);
    void initChangePages(int index);
    /// One home pass with the screen's buttons held; started, not awaited.
    void checkMainPop();
    void setClickEnabled(bool enabled);
    void pageChanged(int index);
    void selectPage(int index);
    void OnShop();
    void OnSetting();
    void enterGame();
    bool isMainPage() const { return currentIndex == 1; }
    void PlayInMainPage();
    /// Called by the open animation's "showIcons" event.
    void showIcons();

    /// The life-reward flight from a world position into the lives counter.
    void animUpdateLifeFromPos(engine::Vec2 pos, float scale, int count);
    /// Flies `item` from `fPos` to `tPos` (local to its parent) along a curve, scaling it to `tScale`.
    void flyItemFromTo(engine::Node* item, Vec3 fPos, Vec3 tPos, float tScale, float tweenTime, bool reverse);
    /// The curve's middle point: a third of the way on one axis and two thirds on the other.
    static Vec3 flyMiddlePoint(Vec3 from, Vec3 to, bool reverse);

  private:
    static engine::Task<void> AfterOpenFlow(engine::Ref<MainUI> self);
    static engine::Task<void> MainPopFlow(engine::Ref<MainUI> self);
    static engine::Task<void> LifeFlightFlow(engine::Ref<MainUI> self, engine::Vec2 pos, float scale,
                                             int count);
};

}  // namespace Quorrel
