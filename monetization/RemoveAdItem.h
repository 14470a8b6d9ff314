#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class IapShopElement;
class RemoveAdUI;

/// One remove-ads product row of the remove-ads screen: icon, contents, coins and price.
class RemoveAdItem : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RemoveAdItem)

    void awake() override;
    void Init(const IapShopElement* data, RemoveAdUI* owner);
    void OnBuyProduct();

    engine::Image* Icon = nullptr;
    engine::Button* BuyThis = nullptr;
    engine::Node* ItemParent = nullptr;
    engine::Node* Item = nullptr;
    engine::Text* CashNum = nullptr;
    engine::Text* Price = nullptr;
    const IapShopElement* Data = nullptr;

  private:
    RemoveAdUI* removeAdUI = nullptr;
};

}  // namespace Quorrel
