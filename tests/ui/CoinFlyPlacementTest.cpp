// Where the coin-fly overlay counts: over the coin bar the player reads on the screen beneath,
// so it never covers the home screen's event bar below the top bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "monetization/CashBarType.h"
#include "monetization/CashBarWidget.h"
#include "monetization/FlyCashUI.h"
#include "tests/ui/HomeFixture.h"
#include "ui/UIHelp.h"

namespace {

engine::Rect worldRect(const engine::Node* n) {
    const engine::Rect r = n->rect();
    const engine::Vec2 a = n->localToWorld().apply(r.min()), b = n->localToWorld().apply(r.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class CoinFlyPlacement : public hometest::HomeTest {};

TEST_F(CoinFlyPlacement, TheOverlaysBarLiesOverTheHomeCoinBarAndGoesBackWithNoBarBeneath) {
    Quorrel::UIHelp::Open("MainUI");
    ASSERT_TRUE(ready("MainUI"));
    auto fly = Quorrel::UIHelp::FlyCash(40, false, Quorrel::CashBarType::WithPlusButton, nullptr, 3);
    h->step(5);
    auto* overlay = dynamic_cast<Quorrel::FlyCashUI*>(ui().GetUIByName("FlyCashUI"));
    ASSERT_NE(overlay, nullptr);
    const engine::Rect counting = worldRect(overlay->WithPlusCashBar->node());
    const engine::Rect home = worldRect(h->find("MainUI/topBar/ShopBtn"));
    // World units are small: compare against a sliver of the bar's own height.
    const double slack = home.height * 0.02;
    EXPECT_NEAR(counting.x, home.x, slack);
    EXPECT_NEAR(counting.y, home.y, slack);
    EXPECT_NEAR(counting.width, home.width, slack);
    EXPECT_NEAR(counting.height, home.height, slack);
    ASSERT_TRUE(h->runUntil([&] { return fly.done(); }, 5));

    // With the home screen's top bar hidden the next fly counts where the template puts the bar.
    h->find("MainUI/topBar")->setActive(false);
    auto second = Quorrel::UIHelp::FlyCash(40, false, Quorrel::CashBarType::WithPlusButton, nullptr, 3);
    h->step(5);
    overlay = dynamic_cast<Quorrel::FlyCashUI*>(ui().GetUIByName("FlyCashUI"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(std::abs(worldRect(overlay->WithPlusCashBar->node()).y - home.y), home.height)
        << "the bar stayed where the last fly put it";
    ASSERT_TRUE(h->runUntil([&] { return second.done(); }, 5));
}

}  // namespace
