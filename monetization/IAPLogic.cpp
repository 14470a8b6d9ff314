#include "monetization/IAPLogic.h"

#include "foundation/config/GameConfig.h"
#include "foundation/tables/GameTable.h"
#include "monetization/IapShopTable.h"

namespace Quorrel {

IapShopElement* IAPLogic::getIapShopElementByProductIdGroup(const std::string& name) {
    for (IapShopElement* row : GameTable::GetTable<IapShopTable>().GetAllElement())
        if (row->ItemPriceGroup == GameConfig::IapShopTableItemPriceGroup && row->Name == name) return row;
    return nullptr;
}

}  // namespace Quorrel
