/*
 * Covers opening the shop on a given list and two layout helpers, one that fits an image to a
 * height and one that resizes content at once. The shop test listens on the tracking bus while
 * `UIHelp` opens the screen, then closes it again before the next case. The layout tests build
 * small node trees under a test screen and read sizes straight after the call, without stepping a
 * frame. Expected sizes follow from the sprite's native size or from the sum of the rows.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/FlyCashUI.h"
#include "tests/support/ShippedShopTable.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/UIHelp.h"
#include "ui/UIUtil2.h"

using namespace screentest;
using Quorrel::CashBarType;
using Quorrel::FlyCashUI;
using Quorrel::OpenShopUIFrom;
using Quorrel::UIHelp;
using Quorrel::UIUtil2;

// List 0 reports the simple shop and list 1 the full one. Type -1 asks for no list and keeps the
// one shown last, so the same call gives a different event depending on `before`.
TEST_F(ScreenTest, TheShopOpensOnTheAskedListAndReportsItsSource) {
    struct Case {
        int type;
        int before;
        int listAfter;
        const char* event;
    };
    std::optional<std::pair<std::string, OpenShopUIFrom>> seen;
    auto spy = Vastrel::Track::TrackListener::keyed(this, "shop", [&](Vastrel::Track::TrackEvent& e) {
        // The two events are separate types with their own `From`, so the cast picks out which one
        // arrived, and the name is stored with it for comparison.
        if (auto* full = dynamic_cast<Quorrel::OpenShopUITrackEvent*>(&e)) seen = {"OpenShopUI", full->From};
        if (auto* simple = dynamic_cast<Quorrel::OpenSimpleShopUITrackEvent*>(&e))
            seen = {"OpenSimpleShopUI", simple->From};
    });
    auto& bus = Vastrel::Track::TrackEventMng::Instance();
    bus.AddEventListener("OpenShopUI", spy);
    bus.AddEventListener("OpenSimpleShopUI", spy);
    Quorrel::UseShippedShopTable();
    auto& shop = Quorrel::LogicMng::Instance().ShopLogic;
    for (const Case c : {Case{0, 1, 0, "OpenSimpleShopUI"}, Case{1, 0, 1, "OpenShopUI"},
                         Case{-1, 1, 1, "OpenShopUI"}, Case{-1, 0, 0, "OpenSimpleShopUI"}}) {
        shop.NowShowListType = c.before;
        // Without this the event of the previous case would satisfy the check when the current
        // opening reports nothing.
        seen.reset();
        auto* screen = UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::Energy, c.type);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(ui().GetTopUIName(), "ShopUI");
        EXPECT_EQ(shop.NowShowListType, c.listAfter) << c.type;
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->first, c.event) << c.type << " from list " << c.before;
        EXPECT_EQ(seen->second, OpenShopUIFrom::Energy);
        // The back button is tapped only after the screen accepts clicks. Reaching the limit is
        // not checked here, but the tap and the wait for closing would then show it.
        h->runUntil([&] { return screen->canClick; }, 1.0);
        EXPECT_TRUE(h->tap("ShopUI/TopBar/BackBtn"));
        EXPECT_TRUE(h->runUntil([&] { return !ui().GetUIByName("ShopUI"); }, 3.0));
    }
}

TEST_F(ScreenTest, FitHeightResizesTheIconItselfKeepingItsProportions) {
    auto* screen = UIHelp::Open("ScreenA");
    ASSERT_NE(screen, nullptr);
    auto* icon = screen->node()->find("Btn")->get<engine::Image>();
    icon->sprite = "common/btn_green";
    icon->setNativeSize();
    const engine::Vec2 native = icon->node()->size();
    ASSERT_GT(native.y, 0);
    engine::Node* target = engine::Node::create("Target", screen->node());
    // One height below the native size and one above it, so shrinking and growing are both
    // covered.
    for (float height : {native.y / 2, native.y * 3}) {
        target->setSizeDelta({10, height});
        // A wrong starting size with a 1:1 shape: the result can match only if the proportions
        // come from the sprite and not from the node's current size.
        icon->node()->setSizeDelta({1, 1});
        UIUtil2::SetImageSizeFitHeight(icon, target);
        EXPECT_FLOAT_EQ(icon->node()->size().y, height);
        EXPECT_FLOAT_EQ(icon->node()->size().x, native.x * height / native.y);
        EXPECT_FLOAT_EQ(target->localScale().y, 1.0f) << "the target keeps its scale";
    }
    // A zero height gives no usable scale, so the expected result is the native height, not an
    // icon shrunk to nothing.
    target->setSizeDelta({10, 0});
    UIUtil2::SetImageSizeFitHeight(icon, target);
    EXPECT_EQ(icon->node()->size().y, native.y) << "a flat target leaves the sprite's own size";
}

TEST_F(ScreenTest, ResizeContentLaysOutAtOnceOnlyAContentSizedRect) {
    auto* screen = UIHelp::Open("ScreenA");
    ASSERT_NE(screen, nullptr);
    h->step();
    // Both columns start 10 high, while their rows add up to 70 + 50 = 120. Only the column with a
    // fitter can take on that height.
    auto makeColumn = [&](const char* name, bool fitted) {
        engine::Node* column = engine::Node::create(name, screen->node());
        column->add<engine::VerticalLayoutGroup>();
        if (fitted) column->add<engine::ContentSizeFitter>()->fitHeight = true;
        column->setSizeDelta({100, 10});
        engine::Node::create("Row", column)->setSizeDelta({100, 70});
        engine::Node::create("Row", column)->setSizeDelta({100, 50});
        return column;
    };
    engine::Node* fitted = makeColumn("Fitted", true);
    engine::Node* plain = makeColumn("Plain", false);
    UIUtil2::ResizeContent(plain);
    // The fitted column serves as the detector: a layout pass started for `plain` would have
    // raised it from 10 to 120.
    EXPECT_EQ(fitted->size().y, 10.0f) << "no layout pass for a rect without a content fitter";
    UIUtil2::ResizeContent(fitted);
    EXPECT_EQ(fitted->size().y, 120.0f);
    fitted->child(0)->setSizeDelta({100, 30});
    // Unlike `ResizeContent`, this one runs the layout even for a rect without a fitter. The other
    // column shows it, going to 30 + 50 = 80.
    UIUtil2::Resize1Content(plain);
    EXPECT_EQ(fitted->size().y, 80.0f);
}
