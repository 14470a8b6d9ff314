/*
 * Buys a coin pack on the home screen's shop page and follows the money to both cash bars. The tap
 * on the pack brings up the waiting overlay and the store panel, and confirming there credits the
 * player and opens the coin fly. The balance and the home bar are right at once, while the
 * overlay's own bar counts up from the old amount, so the checks must run in this order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "monetization/FlyCashUI.h"
#include "monetization/IapShopElement.h"
#include "monetization/ShopItemCtrl.h"
#include "monetization/ShopPage.h"
#include "tests/app/ShopFixture.h"

using namespace shoptest;

namespace {

// A missing node or text yields a message with its path, so a failed comparison shows what was not
// found.
std::string text(engine::testing::Harness& h, const std::string& path) {
    engine::Node* n = h.find(path);
    auto* t = n ? n->get<engine::Text>() : nullptr;
    return t ? t->text() : "<no text at " + path + ">";
}

class ShopRoad : public ShopTest {};

TEST_F(ShopRoad, ACoinPackBoughtFromTheHomeShopPageFliesIntoTheBar) {
    const std::string homeBar = "MainUI/topBar/ShopBtn/CashTxt";
    EXPECT_EQ(text(h, homeBar), "1000");
    ASSERT_TRUE(h.tap(kShopTab));
    auto* page = h.find(kShopPage)->get<Quorrel::ShopPage>();
    ASSERT_TRUE(h.runUntil([&] { return page->IsCanCtrl && cell(page->list->m_listView, "cashpack"); }, 3.0));
    ASSERT_TRUE(poppedIn(page->list->m_listView));
    h.step(40);  // the pager's scroll to the page

    // Cells of one template share a name: the tap reaches the first of them.
    engine::Node* pack = h.find(cell(page->list->m_listView, "cashpack")->path());
    // The row is read from the node that its path resolves to, the same one the tap reaches, so
    // the expected coins belong to the pack bought.
    const Quorrel::IapShopElement* row = pack->get<Quorrel::ShopItemCtrl>()->Data.Data;
    ASSERT_NE(row, nullptr);
    const int cash = player().Cash;
    events.clear();
    ASSERT_TRUE(h.tap(pack->path() + "/BuyThisItem"));
    EXPECT_EQ(events, std::vector<std::string>{"ClickSimpleShopItem"});
    ASSERT_TRUE(h.runUntil([&] { return h.find("StorePanel/BuyBtn") != nullptr; }, 3.0));
    EXPECT_NE(ui().GetUIByName("WaitingUI"), nullptr) << "the waiting overlay covers the purchase";
    ASSERT_TRUE(h.tap("StorePanel/BuyBtn"));
    ASSERT_TRUE(h.runUntil([] { return ui().GetUIByName("FlyCashUI") != nullptr; }, 3.0));

    EXPECT_EQ(ui().GetUIByName("WaitingUI"), nullptr);
    EXPECT_EQ(player().Cash, cash + row->CashNum);
    EXPECT_EQ(text(h, homeBar), std::to_string(cash + row->CashNum)) << "the home bar at once";
    const std::string overlayBar = "FlyCashUI/NoPlusCashBar/CashTxt";
    EXPECT_EQ(text(h, overlayBar), std::to_string(cash));
    // Stops in the middle of the count: both bounds are strict, so a bar that has not moved or has
    // already finished fails.
    h.step(54);
    const int counting = std::stoi(text(h, overlayBar));
    EXPECT_GT(counting, cash);
    EXPECT_LT(counting, cash + row->CashNum);
    ASSERT_TRUE(h.runUntil([] { return ui().GetUIByName("FlyCashUI") == nullptr; }, 3.0));
    EXPECT_EQ(Quorrel::FlyCashUI::CurDisplayCash, player().Cash);
}

}  // namespace
