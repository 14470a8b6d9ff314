/*
 * Turns shop table rows into store products, and the store's purchase reports into rewards and
 * analytics. Init registers the rows and hooks OnBuySucc to the adapter's event, so a grant does
 * not depend on a Buy that is waiting. A row's Name is the product id on both sides, which is how
 * a reported purchase finds its row again. Restore leaves a time stamp that OnBuySucc reads to
 * tell returned purchases from new sales.
 */
#include "monetization/IAPLogic.h"

#include "engine/core/Log.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/tables/GameTable.h"
#include "monetization/IAPSDK.h"
#include "monetization/IapShopTable.h"
#include "ui/UIHelp.h"

namespace Quorrel {

// With active group 2, rows of groups 0 and 2 are kept and a row of group 1 is dropped.
std::vector<IapShopElement*> IAPLogic::getAllIapShopElementByGroup() {
    std::vector<IapShopElement*> rows;
    for (IapShopElement* row : GameTable::GetTable<IapShopTable>().GetAllElement())
        if (row->ItemPriceGroup == 0 || row->ItemPriceGroup == GameConfig::IapShopTableItemPriceGroup)
            rows.push_back(row);
    return rows;
}

IapShopElement* IAPLogic::getIapShopElementByProductIdGroup(const std::string& productId) {
    for (IapShopElement* row : getAllIapShopElementByGroup())
        if (row->Name == productId) return row;
    return nullptr;
}

void IAPLogic::Init(bool isForce) {
    const bool amazon = Vastrel::Util::GetIapProvider() == Vastrel::IapProvider::Amazon;
    sdk::ConfigurationBuilder builder;
    for (const IapShopElement* row : getAllIapShopElementByGroup()) {
        if (row->Type == -2) continue;
        if (amazon && row->ProductIdAmazon.empty()) continue;
        // Kind is compared exactly, and whatever is neither of these two words registers as a
        // subscription, an empty text included.
        const sdk::ProductType kind = row->Kind == "consumable"      ? sdk::ProductType::Consumable
                                      : row->Kind == "nonconsumable" ? sdk::ProductType::NonConsumable
                                                                     : sdk::ProductType::Subscription;
        builder.AddProduct(row->Name, kind,
                           {{sdk::StoreName::GooglePlay, row->ProductIdGooglePlay},
                            {sdk::StoreName::AmazonApps, row->ProductIdAmazon},
                            {sdk::StoreName::AppleAppStore, row->ProductIdAppleStore}});
    }
    IAPSDK::Instance().Init(builder, isForce);
    // Init runs again whenever the shop opens; a second handler would grant each purchase twice.
    if (isAddOnBuySucc) return;
    IAPSDK::Instance().OnBuySucc.add([this](const sdk::PurchaseEventArgs& args) { OnBuySucc(args); });
    isAddOnBuySucc = true;
}

engine::Task<bool> IAPLogic::Buy(std::string productId) {
    auto buy = IAPSDK::Instance().Buy(std::move(productId));
    co_return co_await buy;
}

engine::Task<bool> IAPLogic::Restore() {
    // Set before the adapter starts, so that deliveries made during the restore already see it. A
    // delivery 60 seconds later falls inside the 180 second window and sends no purchase event;
    // one after 200 seconds is past it.
    restoreClickTime = Vastrel::DateTimeUtil::UtcNow();
    auto restore = IAPSDK::Instance().Restore();
    const bool result = co_await restore;
    // Back at the minimum date the elapsed time is far beyond the window, so the next purchase can
    // count as a sale again.
    restoreClickTime = Vastrel::DateTime::MinValue();
    co_return result;
}

void IAPLogic::OnBuySucc(const sdk::PurchaseEventArgs& args) {
    OnBuySucc(args.purchasedProduct.definition.id, args.purchasedProduct.transactionID);
}

void IAPLogic::OnBuySucc(const std::string& productId, const std::string& transactionId) {
    engine::Log::info("IAPLogic OnBuySucc transactionID:" + transactionId + " productId:" + productId);
    auto& player = DataMng::Instance().PlayerData;
    // Set and saved before the row is looked up, so a product without an active row still marks
    // the player as a buyer although nothing is granted.
    player.SetIsBought(true);
    player.Save();
    const IapShopElement* row = getIapShopElementByProductIdGroup(productId);
    if (!row) return;
    // A purchase the player waits for is shown by its own screen; one the store delivers on its
    // own (an approval that came while the game was away, a replay) flies in as a Buy's would.
    const bool awaited = IAPSDK::Instance().buyingProductId == productId;
    // Taken before the grant, so the difference covers the piggy bank too, whose payout is not in
    // the row. A balance going from 500 to 1500 flies 1000 coins.
    const int cashBefore = player.Cash;
    doBuySuccess(productId);
    if (!awaited && player.Cash > cashBefore)
        UIHelp::FlyCash(player.Cash - cashBefore, true, CashBarType::NoPlusButton, nullptr, 8)
            .detach("IAPLogic delivered coins");
    if (row->Type == 4) {
        subscriptionName = productId;
        if (const auto info = IAPSDK::Instance().GetSubscriptionInfo(productId))
            IAPSDK::PrintSubscriptionInfo(info);
    }
    // The restored purchases of a running restore are the player's own again, not new sales.
    if ((Vastrel::DateTimeUtil::UtcNow() - restoreClickTime).TotalSeconds() <= restoreClickWaitSeconds)
        return;
    // A fresh install's replayed ad removal is no sale either.
    if (player.Level <= 1 && (row->NoAd == 1 || row->Type == 3)) return;
    IAPBuySuccTrackEvent e;
    e.Name = row->Name;
    e.RewardCash = row->CashNum;
    e.HintNum = row->HintNum;
    e.TransactionId = transactionId;
    e.Price = CalcPrice(productId);
    e.Trigger();
}

void IAPLogic::doBuySuccess(const std::string& productId) {
    engine::Log::info("<color=green>IAPLogic-->doBuySuccess</color> " + productId);
    const IapShopElement* row = getIapShopElementByProductIdGroup(productId);
    if (!row) return;
    auto& player = DataMng::Instance().PlayerData;
    // The piggy bank pays through getBankCash alone; the row's other columns are not granted.
    if (productId == GameConfig::IAPPiggyBankName) {
        player.getBankCash();
        return;
    }
    if (row->CashNum > 0) player.addCash(row->CashNum, true);
    if (row->HintNum > 0) player.addItemNum(ItemType::Hint, row->HintNum);
    if (row->GridNum > 0) player.addItemNum(ItemType::Grid, row->GridNum);
    if (row->ShuffleNum > 0) player.addItemNum(ItemType::Shuffle, row->ShuffleNum);
    if (row->UnlimitedLife > 0) player.addItemNum(ItemType::UnlimitedLife, row->UnlimitedLife);
    if (row->NoAd == 1 || row->Type == 3) player.SetIsRemoveAd(true);
    player.Save();
}

float IAPLogic::CalcPrice(const std::string& productId) {
    const IapShopElement* row = getIapShopElementByProductIdGroup(productId);
    if (!row) return 0;
    if (row->Kind != "subscription") return row->Price;
    const auto info = IAPSDK::Instance().GetSubscriptionInfo(productId);
    // No info means the adapter is not ready, or the product has no usable receipt; the full price
    // is then reported.
    if (!info) return row->Price;
    // The trial is tested before the introductory period. With Price 9.99 and OldPrice 2.99, a
    // trial reports 0, the introductory period 2.99 and a normal period 9.99.
    if (info->isFreeTrial() == sdk::Result::True) return 0;
    if (info->isIntroductoryPricePeriod() == sdk::Result::True) return row->OldPrice;
    return row->Price;
}

}  // namespace Quorrel
