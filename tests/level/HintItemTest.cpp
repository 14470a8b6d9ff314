/*
 * Checks what a tool button shows for its stock, price and free state, and when it starts its
 * attention jump. SetUp puts the button and the tray region on a canvas; each test then chooses
 * the tray's tiles and how often the tools were used, which together decide whether the button may
 * jump. Refresh sets the look and the idle timer, while animHint asks for the jump directly. The
 * jump is observed through the animator's state name, and looking at it puts the animator back to
 * Idle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/model/BoardHost.h"
#include "board/model/LevelBoard.h"
#include "board/view/GameBoardHost.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/HintItem.h"
#include "tests/level/ToolFixture.h"

namespace {

using Quorrel::HintItem;
using Quorrel::ItemType;

/// One tool button built from its fixture template, and a tray whose tiles the test chooses.
class HintItemTest : public tooltest::ToolTest {
  protected:
    // The base set-up comes first, because the templates are instantiated through the harness.
    void SetUp() override {
        ToolTest::SetUp();
        engine::Node* canvas = engine::Node::create("Canvas");
        canvas->add<engine::Canvas>();
        playing(12);
        wallet(0, 0, 0, 0);
        item = h->engine().resources().instantiate("UI/Widgets/ToolButton", canvas)->get<HintItem>();
        h->engine().resources().instantiate("UI/Widgets/BottomRegion", canvas);  // the scene's tray
        h->step();
    }
    // The host is handed a raw pointer to the board, so that pointer is cleared before the board
    // is freed.
    void TearDown() override {
        Quorrel::GameBoardHost::SetRunning(nullptr);
        board.reset();
        ToolTest::TearDown();
    }
    std::unique_ptr<engine::testing::Harness> makeHarness() override {
        engine::testing::HarnessOptions o;
        o.scene = "";
        o.overlays = {QUORREL_TESTS_DIR "/level/fixtures/gameui"};
        return std::make_unique<engine::testing::Harness>(o);
    }

    /// The running tray holds `free` tiles outside complete triples.
    void tray(int free) {
        // Unhooks the old board before the assignment below frees it; the jump cases rebuild the
        // tray once per row.
        Quorrel::GameBoardHost::SetRunning(nullptr);
        board = std::make_unique<Quorrel::LevelBoard>(host);
        for (int i = 0; i < free; ++i) {
            Quorrel::BoardTile& t = board->CreateTile();
            // Each tile gets a type of its own, 0 to free - 1, so no three match.
            t.Type = i;
            board->tray.MatchTileList.push_back(&t);
        }
        Quorrel::GameBoardHost::SetRunning(board.get());
    }
    // Replaces the whole map, so a tool not named here, such as Shuffle, has no entry.
    void useCounts(int hints, int grids) {
        other().itemUseNum = {{ItemType::Hint, hints}, {ItemType::Grid, grids}};
    }
    /// The button started its jump since the last look; the look puts it back to rest.
    bool jumped() {
        h->step();
        const bool j = item->anim->currentStateName() == "itemJump";
        // Without this reset a later look would report the same jump again.
        item->anim->play("Idle");
        h->step();
        return j;
    }
    bool shown(const char* name) { return item->node()->findDeep(name)->activeSelf(); }
    std::string text(const char* name) { return item->node()->findDeep(name)->get<engine::Text>()->text(); }

    Quorrel::BoardHost host;
    std::unique_ptr<Quorrel::LevelBoard> board;
    HintItem* item = nullptr;
};

TEST_F(HintItemTest, ShowsStockPriceOrTheFreeBadge) {
    // Free badge, count and price exclude one another: each row expects exactly one of them. At
    // level 10 the take-out tool is free although two are in stock; at level 9 the whole button is
    // off, yet its count part still follows the stock.
    const struct {
        const char* name;
        ItemType type;
        int level, stock;
        bool button, free, count, price;
        const char* icon;
    } cases[] = {
        {"in stock", ItemType::Hint, 12, 2, true, false, true, false, "common/btn_blue"},
        {"none left: the price", ItemType::Hint, 12, 0, true, false, false, true, "common/btn_yellow"},
        {"the take-out tutorial level", ItemType::Grid, 10, 2, true, true, false, false, "common/btn_blue"},
        {"before the take-out tutorial", ItemType::Grid, 9, 2, false, false, true, false, "common/btn_blue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playing(c.level);
        wallet(500, c.stock, c.stock, 0);
        item->Type = c.type;
        // Refresh may switch the whole button off, so each row starts active and the expected
        // value is Refresh's own result.
        item->node()->setActive(true);
        item->Refresh(false);
        EXPECT_EQ(item->node()->activeSelf(), c.button);
        EXPECT_EQ(shown("FreeObj"), c.free);
        EXPECT_EQ(shown("NumObj"), c.count);
        EXPECT_EQ(shown("PriceObj"), c.price);
        EXPECT_EQ(item->Icon->sprite, c.icon);
        // The price text is the same in all rows, also where PriceObj is hidden.
        EXPECT_EQ(text("ShowPrice"), "200");
        if (c.count) {
            EXPECT_EQ(text("ShowNum"), std::to_string(c.stock));
        }
    }
}

TEST_F(HintItemTest, JumpsOnlyForTheMostUsedToolOfABurdenedTray) {
    // Two conditions must hold: at least five free tiles, and the type being the more used of Hint
    // and Grid. With five tiles, 4 hints against 3 take-outs lets Hint jump, while 3 against 3
    // lets Grid jump; 0 against 0 is a tie as well.
    const struct {
        int trayTiles, hints, grids;
        ItemType type;
        bool jumps;
    } cases[] = {
        {5, 3, 3, ItemType::Hint, false},    {5, 3, 3, ItemType::Grid, true},  // ties go to the take-out tool
        {5, 4, 3, ItemType::Hint, true},     {5, 4, 3, ItemType::Grid, false},
        {4, 4, 3, ItemType::Hint, false},    {4, 3, 3, ItemType::Grid, false},  // four tiles are no burden
        {7, 0, 0, ItemType::Shuffle, false}, {7, 0, 0, ItemType::Grid, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.trayTiles) + " tiles, uses " + std::to_string(c.hints) + "/" +
                     std::to_string(c.grids) + ", type " + std::to_string(int(c.type)));
        tray(c.trayTiles);
        useCounts(c.hints, c.grids);
        item->Type = c.type;
        item->animHint();
        EXPECT_EQ(jumped(), c.jumps);
    }
}

TEST_F(HintItemTest, JumpsAfterFifteenIdleSecondsOfRealTimeAndAgainEveryFifteen) {
    tray(5);
    useCounts(4, 3);
    item->Refresh(false);
    ASSERT_NE(item->timer, nullptr);
    // A second is 60 steps: 870 steps stop half a second short of the 15 s, and 60 more pass it.
    h->step(int(14.5 * 60));
    EXPECT_FALSE(jumped());
    h->step(60);
    EXPECT_TRUE(jumped());

    // Activity restarts the idle time: the next jump comes 15 s after the last restart.
    h->step(int(10 * 60));
    // Without this restart 10 s + 14 s would be well past 15 s and the next look would find a
    // jump.
    item->ResetShiny();
    h->step(int(14 * 60));
    EXPECT_FALSE(jumped());
    h->step(90);
    EXPECT_TRUE(jumped());

    // Game time standing still does not stop it.
    engine::Time::setTimeScale(0);
    // 930 steps are 15.5 s of real time, while scaled time does not advance.
    h->step(15 * 60 + 30);
    engine::Time::setTimeScale(1);
    EXPECT_TRUE(jumped());
}

TEST_F(HintItemTest, AButtonWithoutAnimatorOrShineHasNoTimer) {
    item->anim = nullptr;
    item->UIEffect = false;
    // Drops any timer made earlier, so what is found afterwards is Refresh's doing. The shine flag
    // alone is enough to get one.
    item->timer.reset();
    item->Refresh(false);
    EXPECT_EQ(item->timer, nullptr);
    item->UIEffect = true;
    item->Refresh(false);
    EXPECT_NE(item->timer, nullptr);
}

}  // namespace
