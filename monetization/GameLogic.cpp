/*
 * Turns a numeric old price into display text by borrowing it from a row sold at that number.
 */
#include "monetization/GameLogic.h"

#include "foundation/registry/LogicMng.h"
#include "monetization/IAPSDK.h"

namespace Quorrel {

std::string GameLogic::GetOldPrice(const IapShopElement& itemdata) {
    for (const IapShopElement* row : LogicMng::Instance().IAPLogic.getAllIapShopElementByGroup()) {
        // Prices must match exactly; the first match in table order wins.
        if (row->Price != itemdata.OldPrice || row->Type == ShowShopList::RestoreType) continue;
        std::string price = IAPSDK::Instance().GetLocalPrice(row->Name);
        return price.empty() ? row->ShowPrice : price;
    }
    return "";
}

}  // namespace Quorrel
