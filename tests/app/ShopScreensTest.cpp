/*
 * Checks the shop as a player meets it: as a screen of its own with a short list (type 0) or a
 * full list (type 1), and as a page of the home screen. The fixture starts the whole game and
 * records analytics events in order. Tests then open a list, wait for its cells to pop in, tap by
 * node path, and compare list entries, shown cells, screens and events. Purchases are answered by
 * a store simulation scripted just before the tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "level/GameCtrl.h"
#include "monetization/IapShopElement.h"
#include "monetization/RewardedVideoUI.h"
#include "monetization/ShopCellList.h"
#include "monetization/ShopPage.h"
#include "monetization/ShopUI.h"
#include "tests/app/ShopFixture.h"
#include "ui/UIHelp.h"

using namespace shoptest;
using Quorrel::OpenShopUIFrom;
using Quorrel::UIHelp;

namespace {

class ShopScreens : public ShopTest {
  protected:
    /// The shop screen on list `type`, popped in.
    Quorrel::UIScrollView* openShop(int type) {
        // Opens the shop as if from the in-game button. The result is null when the list never
        // appears or its cells do not finish popping in, so callers assert on it before using it.
        UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::GameButton, type);
        Quorrel::UIScrollView* list = nullptr;
        // The list is looked up again on each check because the screen may not exist yet. Finding
        // it is not enough: the screen must also accept clicks before a test taps it.
        h.runUntil([&] { return (list = shopList()) && ui().GetUIByName("ShopUI")->canClick; }, 3.0);
        return list && poppedIn(list) ? list : nullptr;
    }
    // Null when the shop is closed, since casting a null pointer gives null.
    Quorrel::ShopUI* shopUI() { return dynamic_cast<Quorrel::ShopUI*>(ui().GetUIByName("ShopUI")); }
    // The child must exist and carry a Text, as neither lookup is checked here.
    static std::string text(engine::Node* n, const char* child) {
        return n->findDeep(child)->get<engine::Text>()->text();
    }
};

TEST(ShopScreensCells, EveryEntryTypeHasItsTemplateAndAnyOtherTypeAnEmptyCell) {
    // Types -2 to 6 have templates, and 1 and 2 share one. The last two cases, 7 and -3, lie just
    // outside that range on either side.
    const std::vector<std::pair<int, std::string>> cases = {
        {-2, "btn_restore"}, {-1, "btn_more"}, {0, "cashpack"}, {1, "sale"},  {2, "sale"},  {3, "noad"},
        {4, "Item4"},        {5, "itempack"},  {6, "Item7"},    {7, "empty"}, {-3, "empty"}};
    for (const auto& [type, name] : cases) EXPECT_EQ(Quorrel::ShopCellList::TemplateOf(type), name) << type;
}

TEST_F(ShopScreens, BothListsStartWithTheSpacerAndTheShortOneEndsInMore) {
    Quorrel::UIScrollView* list = openShop(0);
    ASSERT_NE(list, nullptr);
    const auto& entries = shopUI()->list->ShopItemList;
    ASSERT_FALSE(entries.empty());
    // The spacer has type 0, the same as a coin pack, whose template is "cashpack". It is the
    // missing row that makes its cell "empty", so both the type and the null data are checked.
    EXPECT_EQ(entries.front().Type, 0);
    EXPECT_EQ(entries.front().Data, nullptr);
    EXPECT_EQ(entries.back().Type, -1);
    EXPECT_EQ(cellNames(list).front(), "empty");
    engine::Node* coins = cell(list, "cashpack");
    ASSERT_NE(coins, nullptr);
    const Quorrel::IapShopElement* row = coins->get<Quorrel::ShopItemCtrl>()->Data.Data;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(coins, "PriceText"), Quorrel::IAPSDK::Instance().GetLocalPrice(row->Name));
    EXPECT_EQ(text(coins, "RewordNum"), std::to_string(row->CashNum));
    h.screenshot(h.shot("ShopUI-short.png"));
    ASSERT_TRUE(h.tap("ShopUI/TopBar/BackBtn"));
    // The shop tab belongs to the home screen, so the tap below needs that screen back on top and
    // uncovered.
    ASSERT_TRUE(homeReady());

    ASSERT_TRUE(h.tap(kShopTab));
    auto* page = h.find(kShopPage)->get<Quorrel::ShopPage>();
    ASSERT_TRUE(h.runUntil([&] { return page->IsCanCtrl && !page->list->ShopItemList.empty(); }, 2.0));
    EXPECT_EQ(page->list->ShopItemList.front().Data, nullptr);
    EXPECT_EQ(cellNames(page->list->m_listView).front(), "empty");
    ASSERT_TRUE(poppedIn(page->list->m_listView));
    h.step(30);
    h.screenshot(h.shot("ShopPage.png"));
}

TEST_F(ShopScreens, MoreTurnsTheShortListIntoTheFullOneInPlace) {
    Quorrel::UIScrollView* list = openShop(0);
    ASSERT_NE(list, nullptr);
    // Opening the shop has already recorded an event. Clearing it leaves only what the tap on
    // "btn_more" causes.
    events.clear();
    ASSERT_TRUE(tapCell(list, "btn_more"));
    EXPECT_EQ(Quorrel::LogicMng::Instance().ShopLogic.NowShowListType, 1);
    // The screen stays open, yet the switch is reported as closing the short list and then opening
    // the full one, in that order.
    EXPECT_EQ(events, (std::vector<std::string>{"CloseSimpleShopUI", "OpenShopUI"}));
    EXPECT_EQ(top(), "ShopUI") << "the same screen";
    ASSERT_TRUE(poppedIn(list));
    const auto& entries = shopUI()->list->ShopItemList;
    EXPECT_EQ(entries.back().Type, -2);
    // Comes to 13 entries. The terms follow the order of the message below, so a change in the
    // shop table shows which group to adjust.
    EXPECT_EQ(entries.size(), 1u + 1 + 3 + 6 + 1 + 1)
        << "spacer, the beginner offer this never-paid player's shop opening started, item packs, coin "
           "packs, no ads, restore";
    // Entries such as the spacer have no row, so the pointer is tested before the name is read.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                            [](const auto& e) { return e.Data && e.Data->Name == "beginner1"; }));
    h.screenshot(h.shot("ShopUI-full.png"));
}

TEST_F(ShopScreens, BackOffersFreeCoinsOnlyBelowThreeHundred) {
    struct Case {
        int cash;
        int listType;
        bool freeCoins;
        bool closeEvent;
    };
    player().Level = 11;  // the first level with rewarded videos on the built-in map
    // The limit is strict: 299 coins bring the free-coins offer and 300 do not. The third case
    // repeats 299 on the full list, where going back also sends a close event; the short list
    // sends none.
    for (const Case c : {Case{299, 0, true, false}, Case{300, 0, false, false}, Case{299, 1, true, true}}) {
        SCOPED_TRACE(c.cash);
        player().Cash = c.cash;
        ASSERT_NE(openShop(c.listType), nullptr);
        events.clear();
        ASSERT_TRUE(h.tap("ShopUI/TopBar/BackBtn"));
        // Taps again at once, while the shop may still be closing. The second tap may or may not
        // land, but if it does there must be no more than one event.
        EXPECT_FALSE(h.tap("ShopUI/TopBar/BackBtn") && events.size() > 1) << "one back at a time";
        ASSERT_TRUE(h.runUntil([] { return !ui().GetUIByName("ShopUI"); }, 3.0));
        auto* offer = dynamic_cast<Quorrel::RewardedVideoUI*>(ui().GetUIByName("RewardedVideoUI"));
        EXPECT_EQ(offer != nullptr, c.freeCoins);
        if (offer) {
            EXPECT_EQ(offer->from, Quorrel::RewardedVideoUIFrom::CloseShop);
        }
        EXPECT_EQ(events,
                  c.closeEvent ? std::vector<std::string>{"CloseShopUI"} : std::vector<std::string>{});
        // Also called in the 300 case, where no offer is open. The wait after it brings the home
        // screen back for the next case.
        UIHelp::Close("RewardedVideoUI");
        h.runUntil([] { return top() == "MainUI"; }, 3.0);
    }
}

class ShopScreensOffer : public ShopScreens {
  protected:
    // Runs before the game starts, so the offer is already under way when the shop is first
    // opened. It ends an hour after this moment, so it is still running when the cell is read.
    void prepare() override { runOffer("saleItem1"); }
};

TEST_F(ShopScreensOffer, ABoughtOfferCellShowsZeroTimeRefusesTapsAndFliesItsCoins) {
    Quorrel::UIScrollView* list = openShop(0);
    ASSERT_NE(list, nullptr);
    // Index 0 is the spacer, so the running offer is the first product in the list.
    ASSERT_EQ(cellNames(list).at(1), "sale");
    engine::Node* sale = cell(list, "sale");
    EXPECT_EQ(text(sale, "TitleText"), "LIMITED SALE");
    EXPECT_NE(text(sale, "LastTime"), "00:00");
    const int cash = player().Cash;
    // An answer built from defaults lets this purchase succeed, as the 1000 coins added below
    // show.
    services.store->control.nextPurchase = sdk::StoreSimulation::ScriptedAnswer{};
    ASSERT_TRUE(h.tap(sale->path() + "/BuyThisItem"));
    ASSERT_TRUE(h.runUntil([] { return ui().GetUIByName("FlyCashUI") != nullptr; }, 3.0));
    EXPECT_EQ(ui().GetUIByName("WaitingUI"), nullptr);
    EXPECT_EQ(player().Cash, cash + 1000);
    // The node found before the purchase is read again, so this checks that the existing cell
    // changes in place.
    EXPECT_EQ(text(sale, "LastTime"), "00:00");
    EXPECT_FALSE(sale->findDeep("BuyThisItem")->get<engine::Button>()->interactable);
    EXPECT_EQ(events.back(), "ClickSimpleShopItem");
}

TEST_F(ShopScreens, AFailedOrCoinlessPurchaseFliesNothing) {
    Quorrel::UIScrollView* list = openShop(0);
    ASSERT_NE(list, nullptr);
    // Cancel must come first: a successful purchase sets the ad-free flag, and the check after
    // Cancel expects it to be unset.
    for (auto answer : {sdk::StoreSimulation::Answer::Cancel, sdk::StoreSimulation::Answer::Buy}) {
        services.store->control.nextPurchase = sdk::StoreSimulation::ScriptedAnswer{answer, 1};
        ASSERT_TRUE(tapCell(list, "noad"));
        ASSERT_TRUE(h.runUntil([] { return ui().GetUIByName("WaitingUI") == nullptr; }, 3.0));
        // A few more frames give a coin flight the chance to open before its absence is checked.
        h.step(5);
        EXPECT_EQ(ui().GetUIByName("FlyCashUI"), nullptr);
        EXPECT_EQ(player().IsRemoveAd(), answer == sdk::StoreSimulation::Answer::Buy);
    }
}

TEST_F(ShopScreens, TheNoAdsBadgeShowsOnAdFreeProductsUntilAdsAreRemoved) {
    Quorrel::UIScrollView* list = openShop(0);
    ASSERT_NE(list, nullptr);
    engine::Node* pack = cell(list, "itempack");
    ASSERT_NE(pack, nullptr);
    auto* ctrl = pack->get<Quorrel::ShopItemCtrl>();
    // A copy, so the cases can change NoAd without altering the row that the shop itself uses.
    Quorrel::IapShopElement row = *ctrl->Data.Data;
    struct Case {
        int type;
        int noAd;
        bool removed;
        bool badge;
    };
    // The badge needs an ad-free product and a player who still has ads. Of these cases only the
    // first shows it: the second has NoAd 0, the third has ads removed, and the fourth is type 3,
    // which shows none even with NoAd 1.
    for (const Case c : {Case{5, 1, false, true}, Case{5, 0, false, false}, Case{5, 1, true, false},
                         Case{3, 1, false, false}}) {
        row.NoAd = c.noAd;
        player().SetIsRemoveAd(c.removed);
        ctrl->Init({c.type, &row}, 1);
        EXPECT_EQ(ctrl->Ads->activeSelf(), c.badge) << c.type << " " << c.noAd << " " << c.removed;
    }
    player().SetIsRemoveAd(false);
    ctrl->Init({5, &*ctrl->Data.Data}, 1);
}

TEST_F(ShopScreens, RemovingAdsAboveTheShopReplaysItsListWhenItComesBack) {
    Quorrel::UIScrollView* list = openShop(0);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(cell(list, "noad"), nullptr);
    // Puts another screen above the shop, which pauses it. The steps let that settle before the
    // refresh message is sent.
    UIHelp::Open("RewardedVideoUI");
    h.step(20);
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(
        Quorrel::TavoEventName::RefreshShopList);
    EXPECT_EQ(cell(list, "empty")->localScale().x, 1.0f) << "a paused shop does not replay";
    // Changed while the shop is covered, so the list can only reflect it once the shop resumes.
    player().SetIsRemoveAd(true);
    UIHelp::Close("RewardedVideoUI");
    // The shop resumes as the screen above starts its closing animation.
    EXPECT_TRUE(h.runUntil(
        [&] {
            // Looked up on each check, as the spacer may be absent while the list is rebuilt. A
            // scale under 0.5 can only come from a new pop-in, because the cell stood at 1 before.
            engine::Node* spacer = cell(list, "empty");
            return spacer && spacer->localScale().x < 0.5f;
        },
        3.0))
        << "the pop-in starts again";
    ASSERT_TRUE(h.runUntil([] { return top() == "ShopUI"; }, 3.0));
    EXPECT_EQ(cell(list, "noad"), nullptr) << "rebuilt without the no-ads row";
    EXPECT_TRUE(poppedIn(list));
    EXPECT_TRUE(shopUI()->OldRemoveads);
}

TEST_F(ShopScreens, OfflineTheShopPromptsAndClosesButThePageShowsItsList) {
    // The connection is dropped after the start has finished, so only the shop meets the offline
    // state.
    h.platform().reach = engine::Reachability::NotReachable;
    UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::MainButton, 0);
    ASSERT_TRUE(h.runUntil([] { return top() == "NoticeUI"; }, 3.0));
    auto* notice = ui().GetUIByName("NoticeUI")->node();
    EXPECT_EQ(text(notice, "TitleMsg"), "NETWORK UNAVAILABLE");
    EXPECT_EQ(text(notice, "ShowMsg"), "Please connect to the internet and try again.");
    EXPECT_TRUE(h.runUntil([] { return ui().GetUIByName("ShopUI") == nullptr; }, 3.0));
    // The notice has to go first, since the home screen counts as ready only when it is on top.
    UIHelp::Close("NoticeUI");
    ASSERT_TRUE(homeReady());

    ASSERT_TRUE(h.tap(kShopTab));
    auto* page = h.find(kShopPage)->get<Quorrel::ShopPage>();
    ASSERT_TRUE(h.runUntil([&] { return !page->list->ShopItemList.empty(); }, 2.0));
    EXPECT_NE(cell(page->list->m_listView, "cashpack"), nullptr);
}

TEST_F(ShopScreens, TheInGameBarShowsTheCountWhileItsButtonOpensTheShopAsBefore) {
    ASSERT_TRUE(h.tap("MainUI/pagesPanel/pageView/content/mainPage/PlayBtn"));
    ASSERT_TRUE(h.runUntil([] { return top() == "GameUI" && Quorrel::GameCtrl::Instance().canClick; }, 10.0));
    h.step(30);
    EXPECT_EQ(text(h.find("GameUI/topBar/ShopBtn"), "CashTxt"), std::to_string(player().Cash));
    h.screenshot(h.shot("GameUI-topbar.png"));
    events.clear();
    ASSERT_TRUE(h.tap("GameUI/topBar/ShopBtn"));
    EXPECT_EQ(top(), "ShopUI");
    // The in-game button opens the short list, which is why the simple event is expected, and
    // exactly once.
    EXPECT_EQ(events, std::vector<std::string>{"OpenSimpleShopUI"});
}

}  // namespace
