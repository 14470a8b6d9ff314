#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Vastrel {
class TavoTimer;
}

namespace Quorrel {

class IapShopElement;

/// The running limited-time offer: its contents, price and countdown, and the way to buy it.
/// The offer itself is closed by the offer rules when the purchase arrives.
class OfferUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(OfferUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void onEnable() override;
    void onDisable() override;
    /// The time text, or the buy button disabled once the offer's end has passed.
    void RefreshTime();
    void OnBuy();

    engine::Image* Ads = nullptr;
    engine::Text* RewardNum = nullptr;
    engine::Text* OldPrice = nullptr;
    engine::Text* Price = nullptr;
    engine::Text* ShowTime = nullptr;
    engine::Button* BuyThisBtn = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Node* LimitedSaleTitleObj = nullptr;
    engine::Node* DiscountPackTitleObj = nullptr;
    engine::Node* MorePanel = nullptr;
    engine::Text* MoreText = nullptr;
    engine::Node* StartPoint = nullptr;
    engine::Node* Effect = nullptr;
    engine::Node* ItemParent = nullptr;
    engine::Node* Item = nullptr;

  private:
    static engine::Task<void> buy(engine::Ref<OfferUI> self);
    void startTimer();
    void stopTimer();

    const IapShopElement* Data = nullptr;
    std::shared_ptr<Vastrel::TavoTimer> timer;
};

}  // namespace Quorrel
