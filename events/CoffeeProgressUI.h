#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/CollectEventWindow.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
class ScrollRect;
class Text;
}  // namespace engine

namespace Quorrel {

class CCProgressRewardItem;
class CCProgressRewardItemData;
class CollectRewardBarWidget;
class DoubleItemTip;
class RankItemsTip;
class UIScrollView;

/// The collect event's ladder window "CoffeeProgressUI": every step of the current theme, top
/// step first, with its state and rewards; a row's reward opens a tip above or below it.
class CoffeeProgressUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(CoffeeProgressUI)

    CollectRewardBarWidget* activityBar = nullptr;
    engine::ScrollRect* ScrollRect = nullptr;
    UIScrollView* ScrollView = nullptr;
    RankItemsTip* downBoxTip = nullptr;
    engine::Node* tipCtrlPos = nullptr;
    RankItemsTip* upBoxTip = nullptr;
    std::vector<engine::Node*> coffeeArray;
    std::vector<engine::Node*> cakeArray;
    engine::Node* doubleTipCtrlPos = nullptr;
    DoubleItemTip* downDoubleTip = nullptr;
    DoubleItemTip* upDoubleTip = nullptr;
    engine::Node* lockTipCtrlPos = nullptr;
    DoubleItemTip* downLockTip = nullptr;
    DoubleItemTip* upLockTip = nullptr;
    std::vector<engine::Text*> lockText;
    /// The lock tips' text per theme.
    std::vector<std::string> stringArray{"Reach the steps below first", "Reach the steps below first"};
    engine::Button* okBtn = nullptr;
    /// Set by the opener; the OK button runs it and the window stays open.
    std::function<void()> okAction;
    engine::Button* closeBtn = nullptr;

    void initView();
    /// The ladder's rows from the current theme's table rows and the saved progress.
    static std::vector<std::shared_ptr<CCProgressRewardItemData>> ladderRows();
    void showTip(CCProgressRewardItem* item);
    void hideTips();
    void onOkClick();
    void onCloseClick();

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void initScrollView();
    CollectEventWindow::Subscription subscribed;
};

}  // namespace Quorrel
