#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class IapShopElement;

/// The remove-ads offer shown after an interstitial: the product's price, a buy button and the
/// way on to the full shop.
class RemoveAdUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RemoveAdUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    /// Buys `Data`; its coins, if any, fly from `startPos` before the screen closes.
    void OnBuyProduct(const IapShopElement* Data, engine::Node* startPos);
    /// Closes this screen and opens the full shop in the same pop-up pass.
    void OnMore();

    engine::Text* RemoveAdsPrice = nullptr;
    engine::Button* BuyRemoveAdsBtn = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Button* MoreBtn = nullptr;

  private:
    static engine::Task<void> buy(engine::Ref<RemoveAdUI> self, const IapShopElement* data,
                                  engine::Ref<engine::Node> startPos);
    static engine::Task<void> more(engine::Ref<RemoveAdUI> self);

    const IapShopElement* removeadsdata = nullptr;
};

}  // namespace Quorrel
