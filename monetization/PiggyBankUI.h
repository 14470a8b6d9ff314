#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The piggy bank's screen: its amount against the buy limit and the maximum, the price and the
/// buy button, enabled from the buy limit on. Opened only by the piggy widget, which hands it
/// `closeAction`.
class PiggyBankUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(PiggyBankUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void initView();
    void onOkBtnClick();
    void onCloseBtnClick();
    /// Runs `closeAction` once, then closes.
    void closeUI();

    engine::Text* cashText = nullptr;
    engine::Text* maxText = nullptr;
    engine::Text* limitText = nullptr;
    engine::Text* describeText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Text* disablePriceText = nullptr;
    engine::Node* cashIcon = nullptr;
    engine::Node* cashNode = nullptr;
    engine::Node* cashFullNode = nullptr;
    engine::Node* limitNode = nullptr;
    engine::Image* progressBar = nullptr;
    engine::Button* buyBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Node* disableNode = nullptr;

    std::function<void()> closeAction;
    std::array<std::string, 3> descList;

  private:
    static engine::Task<void> buy(engine::Ref<PiggyBankUI> self);
};

}  // namespace Quorrel
