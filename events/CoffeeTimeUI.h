#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "events/CollectEventWindow.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class CollectRewardBarWidget;

/// The collect event's intro window "CoffeeTimeUI": the theme, the points to the next step,
/// the top step's coins and a Play (or Continue) button. Opening it counts the intro as shown
/// for the current window.
class CoffeeTimeUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(CoffeeTimeUI)

    CollectRewardBarWidget* activityBar = nullptr;
    engine::Node* playNode = nullptr;
    engine::Node* continueNode = nullptr;
    engine::Text* descText = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* coinsCakeText = nullptr;
    std::vector<engine::Node*> coffeeArray;
    std::vector<engine::Node*> cakeArray;
    engine::Button* okBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    std::function<void()> okAction;
    /// Descriptions of the two themes, each with the placeholder "v1" for the next target.
    std::vector<std::string> descString{"v1", "v1"};
    engine::Color coffeeColor{0.43f, 0.26f, 0.13f, 1};
    engine::Color cakeColor{0.68f, 0.2f, 0.42f, 1};

    void initView();
    void onOkClick();
    void onCloseClick();

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void onEnable() override;
    void onDisable() override;

  private:
    CollectEventWindow::Subscription subscribed;
};

}  // namespace Quorrel
