/*
 * Builds the entries of the short and the full shop list and runs purchases behind a waiting
 * overlay. GetShopList combines a running offer, rows picked by type and the button entries; for
 * the short list GetShopByType picks the rows near the player's highest single payment. Buy and
 * buyPiggy both end in buyBehindWaiting, so the overlay is handled in one place.
 */
#include "monetization/ShopLogic.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIHelp.h"

namespace Quorrel {

namespace {

constexpr int kItemPack = 5;
constexpr int kCoinPack = 0;
constexpr int kGoldenTicket = 6;

/// The named row as an entry, or nothing: a name that matches no active row is a fault of the
/// tables or the remote configuration, and the shop shows the rest rather than an empty cell.
bool appendNamed(std::vector<ShowShopList>& list, const std::string& name, const char* what) {
    const IapShopElement* row = LogicMng::Instance().IAPLogic.getIapShopElementByProductIdGroup(name);
    if (!row) {
        engine::Log::warning(std::string("ShopLogic: no active shop row for the ") + what + " \"" + name +
                             "\"");
        return false;
    }
    list.push_back({row->Type, row});
    return true;
}

std::vector<const IapShopElement*> rowsOfType(int type) {
    std::vector<const IapShopElement*> rows;
    for (const IapShopElement* row : LogicMng::Instance().IAPLogic.getAllIapShopElementByGroup())
        if (row->Type == type) rows.push_back(row);
    return rows;
}

}  // namespace

std::vector<ShowShopList> ShopLogic::GetShopList() const {
    std::vector<ShowShopList> list;
    const bool removed = DataMng::Instance().PlayerData.IsRemoveAd();
    const std::string offer = DataMng::Instance().OtherData.OfferIAPName;
    // appendNamed runs just while an offer is on. hasOffer is true only if the row was really
    // added, which is what makes list.front() below valid.
    const bool hasOffer = LogicMng::Instance().OfferLogic.isInOffer() && appendNamed(list, offer, "offer");

    if (NowShowListType != 0) {
        for (const IapShopElement* row : rowsOfType(kItemPack)) list.push_back({row->Type, row});
        for (const IapShopElement* row : rowsOfType(kCoinPack)) list.push_back({row->Type, row});
        if (!removed) appendNamed(list, GameConfig::NoAdName(), "remote \"NoAdName\"");
        const auto restore = rowsOfType(ShowShopList::RestoreType);
        // The restore button is listed even without a table row; its entry then carries a null
        // row.
        list.push_back({ShowShopList::RestoreType, restore.empty() ? nullptr : restore.front()});
        return list;
    }

    const float highest = DataMng::Instance().StatData.SingleHighestDollar;
    // An offer other than the golden ticket takes the place of one item pack.
    const int itemPacks = hasOffer && list.front().Type != kGoldenTicket ? 1 : 2;
    // A fourth coin pack fills the place of the missing no-ads entry. Without an offer and with
    // enough rows, both cases give 7 entries: 2 + 3 + no-ads + more, or 2 + 4 + more.
    for (auto part :
         {GetShopByType(kItemPack, itemPacks, highest), GetShopByType(kCoinPack, removed ? 4 : 3, highest)})
        list.insert(list.end(), part.begin(), part.end());
    if (!removed) appendNamed(list, GameConfig::NoAdName(), "remote \"NoAdName\"");
    list.push_back({ShowShopList::MoreType, nullptr});
    return list;
}

// Take prices 1, 2, 5, 10, 20, 50 and a count of 3. A highest payment of 10 gives a = 3 and start
// = 2, so 5, 10, 20. For 50, start = 4 would run past the end and moves back to 3, so 10, 20, 50.
// For 0, a stays -1 and start is raised to 0, so 1, 2, 5. With fewer rows than the count, all of
// them are returned.
std::vector<ShowShopList> ShopLogic::GetShopByType(int type, int getcount, float hightPrice) const {
    const auto rows = rowsOfType(type);
    const int n = static_cast<int>(rows.size());
    int a = -1;
    for (int i = 0; i < n; ++i)
        if (rows[static_cast<size_t>(i)]->Price <= hightPrice) a = i;
    int start = a - (getcount - 1) / 2;
    if (start + getcount > n) start = n - getcount;
    start = std::max(start, 0);
    std::vector<ShowShopList> window;
    for (int i = start; i < std::min(start + getcount, n); ++i) {
        const IapShopElement* row = rows[static_cast<size_t>(i)];
        window.push_back({row->Type, row});
    }
    std::stable_sort(window.begin(), window.end(), [](const ShowShopList& l, const ShowShopList& r) {
        return l.Data->Price < r.Data->Price;
    });
    return window;
}

engine::Task<bool> ShopLogic::Buy(std::string productId) {
    engine::Log::info("ShopLogic Buy: " + productId);
    return buyBehindWaiting(std::move(productId));
}

engine::Task<bool> ShopLogic::buyPiggy() {
    return buyBehindWaiting(GameConfig::IAPPiggyBankName);
}

// Takes the id by value so that the coroutine owns it across the wait. The overlay is closed
// before the result is returned, so the caller's follow-up, such as flying coins, is not covered
// by it.
engine::Task<bool> ShopLogic::buyBehindWaiting(std::string productId) {
    UIHelp::OpenWaiting();
    bool bought = false;
    try {
        auto purchase = LogicMng::Instance().IAPLogic.Buy(productId);
        bought = co_await purchase;
    } catch (...) {
        // The overlay blocks every tap; it must not outlive a purchase that ended in a fault.
        UIHelp::CloseWaiting();
        throw;
    }
    UIHelp::CloseWaiting();
    co_return bought;
}

}  // namespace Quorrel
