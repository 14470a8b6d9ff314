#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The lives screen "LifeUI": a full refill for coins when no life is left, one life for a
/// rewarded video, and the countdown to the next life. It closes itself the moment the lives
/// are full, however they were filled.
class LifeUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(LifeUI)

    engine::Node* coinNode = nullptr;
    engine::Button* rvBtn = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* countDownText = nullptr;
    engine::Text* countText = nullptr;
    engine::Node* noLifeNode = nullptr;
    engine::Text* exchangePriceText = nullptr;
    engine::Text* exchangeLifeText = nullptr;
    std::string noLifeDesc = "No More Lives";
    std::string moreLifeDesc = "Get More Lives";
    /// Set by an opener that goes on after this screen; run once, before the close starts.
    std::function<void()> closeAction;
    bool isClosing = false;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void initView() { UpdateInfo(); }
    void UpdateInfo();
    /// Every way of leaving the screen goes through here.
    void closeUI();

    void onCloseBtnClick();
    void onOkBtnClick();
    void onRvBtnClick();

    void update() override;

  private:
    void refreshNode();
    void UpdateCountdown();
    static engine::Task<void> RvFlow(engine::Ref<LifeUI> self);
};

}  // namespace Quorrel
