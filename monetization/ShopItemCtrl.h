#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "monetization/ShowShopList.h"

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

class ShopLogic;

/// One cell of the shop lists: fills price, contents, badges and the offer countdown of its
/// entry and runs its buy, "more" or restore button. The list reuses cells, so `Init` sets
/// everything a type uses again.
class ShopItemCtrl : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(ShopItemCtrl)

    engine::Text* RewordNum = nullptr;
    engine::Text* MoreTsText = nullptr;
    engine::Node* MorePanel = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Text* OldReword = nullptr;
    engine::Image* Icon = nullptr;
    engine::Node* cashFlyTrans = nullptr;
    engine::Image* Type = nullptr;
    engine::Node* Ads = nullptr;
    engine::Button* BuyThisItem = nullptr;
    engine::Text* LastTime = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Node* ItemParent = nullptr;
    /// The tool-icon template inside `ItemParent`.
    engine::Node* HitItem = nullptr;
    engine::Node* Effect = nullptr;
    engine::Node* CoinNode = nullptr;

    int iType = 0;
    ShowShopList Data;
    int NowIndex = 0;
    ShopLogic* shopLogic = nullptr;

    /// Called by the list for each cell it shows.
    void Init(const ShowShopList& data, int index);
    void SetData();
    void SetRewordNum();
    void SetAction();
    engine::Task<void> OnBuyProduct();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void UpdateCountdown();
    void SetItemIcons();
    static engine::Task<void> RebuildCoinRow(engine::Ref<ShopItemCtrl> self);
    static engine::Task<void> BuyFlow(engine::Ref<ShopItemCtrl> self);
    std::shared_ptr<Vastrel::TavoTimer> timer;
};

}  // namespace Quorrel
