#include "monetization/IAPLogic.h"

#include "foundation/config/GameConfig.h"
#include "foundation/tables/GameTable.h"
#include "monetization/IAPSDK.h"
#include "monetization/IapShopTable.h"

namespace Quorrel {

IapShopElement* IAPLogic::getIapShopElementByProductIdGroup(const std::string& name) {
    for (IapShopElement* row : GameTable::GetTable<IapShopTable>().GetAllElement())
        if (row->ItemPriceGroup == GameConfig::IapShopTableItemPriceGroup && row->Name == name) return row;
    return nullptr;
}

void IAPLogic::Init(bool /*isForce*/) {
    std::vector<std::string> ids;
    for (IapShopElement* row : GameTable::GetTable<IapShopTable>().GetAllElement())
        if (row->ItemPriceGroup == GameConfig::IapShopTableItemPriceGroup) ids.push_back(row->Name);
    IAPSDK::Instance().InitProducts(std::move(ids));
    if (isPurchaseHandlerSubscribed) return;
    isPurchaseHandlerSubscribed = true;
    IAPSDK::Instance().SubscribePurchaseSucc([this](const std::string& id) { OnPurchaseSucc(id); });
}

engine::Task<bool> IAPLogic::Restore() {
    auto restore = IAPSDK::Instance().Restore();
    co_return co_await restore;
}

void IAPLogic::OnPurchaseSucc(const std::string& /*productId*/) {}

}  // namespace Quorrel
