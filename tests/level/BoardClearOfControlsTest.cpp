// No control of the in-game screen may lie over a tile: a tap there reaches the control, and a
// tile under it can never be taken. Every shipped level is laid out on the real screen at the
// window sizes the game is played in, with every widget that can show, and only rectangles are
// compared: no level is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/content/ChapterLogic.h"
#include "board/model/LevelBoard.h"
#include "board/view/BottomRegion.h"
#include "board/view/MatchTile.h"
#include "board/view/TileRegion.h"
#include "daily/DCLevelTable.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "level/GameUI.h"
#include "tests/level/ToolFixture.h"
#include "tests/support/ScreenBox.h"
#include "ui/UIHelp.h"

namespace {

using screentest::Box;
using screentest::boxOf;

struct Control {
    std::string path;
    Box box;
};

/// Every drawn or tappable part below `root`, shown now or not: each of them can show.
void collect(const engine::Node& root, std::vector<Control>& out) {
    const bool drawn = root.get<engine::Image>() || root.get<engine::Text>() || root.get<engine::Button>();
    const Box b = boxOf(root);
    if (drawn && b.right > b.left && b.top > b.bottom) out.push_back({root.path(), b});
    for (size_t i = 0; i < root.childCount(); ++i) collect(*root.child(i), out);
}

class BoardClearOfControls : public tooltest::ToolTest {
  protected:
    void SetUp() override {
        ToolTest::SetUp();
        h->engine().start("Screens");
        h->step();
        auto load = Quorrel::GameTable::ForceInit("Table");
        ASSERT_TRUE(h->runUntil([&] { return load.done(); }, 5.0));
        load.result();
    }
    std::unique_ptr<engine::testing::Harness> makeHarness() override {
        engine::testing::HarnessOptions o;
        o.overlays = {QUORREL_TESTS_DIR "/level/fixtures/screens"};
        return std::make_unique<engine::testing::Harness>(o);
    }

    /// The in-game screen on level 1, taking taps.
    void openGame() {
        playing(1);
        auto& ctrl = Quorrel::GameCtrl::Instance();
        ctrl.IsPopupFinish = false;
        ASSERT_NE(Quorrel::UIHelp::Open("GameUI"), nullptr);
        h->step(2);
        ctrl.IsPopupFinish = true;
        ASSERT_TRUE(h->runUntil([&] { return ctrl.canClick; }, 3));
        ASSERT_NE(Quorrel::TileRegion::instance, nullptr);
    }

    /// The screen's controls: the top bar (level, coins, settings, the race's suns), the tools
    /// row, the offer, and the counters and stage dots that sit on the board.
    std::vector<Control> controls() {
        std::vector<Control> found;
        for (const char* root : {"GameUI/topBar", "GameUI/ButtonContainer", "GameUI/offerWidget"})
            if (engine::Node* n = h->find(root)) collect(*n, found);
        Quorrel::TileRegion* region = Quorrel::TileRegion::instance;
        for (engine::Node* n :
             {region->sunCollectNode, region->stepPointAnim ? region->stepPointAnim->node() : nullptr})
            if (n) collect(*n, found);
        return found;
    }

    /// The row the take-out tool parks tiles in, each column as high as a pile of three: the
    /// player must see which stack tile a tap takes.
    std::vector<Control> takenOutRow() {
        std::vector<Control> found;
        for (engine::Node* column : Quorrel::BottomRegion::instance->MagnetCardList) {
            Box b = boxOf(*column);
            b.top += 2 * 10 * (b.top - b.bottom) / column->size().y;
            found.push_back({column->path(), b});
        }
        return found;
    }

    using Covers = std::function<std::vector<Control>()>;

    /// What lies over a tile of the stage now shown, one line each.
    void check(const std::string& what, const std::vector<Quorrel::BoardTile*>& tiles, const Covers& covers,
               std::vector<std::string>& faults) {
        const std::vector<Control> all = covers();
        Quorrel::TileRegion* region = Quorrel::TileRegion::instance;
        for (const Quorrel::BoardTile* t : tiles) {
            Quorrel::MatchTile* view = region->TileOf(t->id);
            if (!view) continue;
            const Box tile = boxOf(*view->node());
            for (const Control& c : all)
                if (tile.overlaps(c.box)) {
                    std::ostringstream line;
                    line << what << ": tile (" << t->X << "," << t->Y << ") layer " << t->Layer << " under "
                         << c.path;
                    faults.push_back(line.str());
                }
        }
    }

    void layOut(const std::string& what, const Quorrel::MatchLevelData& data, const Covers& covers,
                std::vector<std::string>& faults) {
        Quorrel::TileRegion* region = Quorrel::TileRegion::instance;
        region->Begin(*region->host(), data);
        Quorrel::LevelBoard& level = *region->level();
        check(what + " stage 1", level.board.AllMatchTiles, covers, faults);
        if (level.board.AllMatchTiles2.empty()) return;
        // Where the slide to stage 2 ends.
        region->DoScale(2);
        const engine::Vec2 p = region->node()->localPosition();
        region->node()->setLocalPosition(
            {p.x - 1.2f * level.board.layout.boardWidth * level.board.step2Scale, p.y});
        check(what + " stage 2", level.board.AllMatchTiles2, covers, faults);
    }

    /// Every shipped level (both stages, the endless cycle's first round, the daily levels) at
    /// the window sizes the game is played in; one line for each tile under one of `covers`.
    void everyBoard(const Covers& covers, const std::string& under) {
        openGame();
        ASSERT_FALSE(HasFatalFailure());

        auto& logics = Quorrel::LogicMng::Instance();
        // The authored levels and one round of the endless cycle after them.
        const int last =
            logics.ChapterLogic.GetNormalTableLastLevel() + logics.ChapterLogic.GetInfinityTableLastLevel();
        std::vector<int> dailies;
        for (const auto* row : Quorrel::GameTable::GetTable<Quorrel::DCLevelTable>().GetAllElement())
            dailies.push_back(row->Id);
        ASSERT_GT(last, 30);
        ASSERT_FALSE(dailies.empty());

        auto& device = h->platform().info;
        std::vector<std::string> faults;
        int boards = 0;
        for (auto [w, hgt] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1200, 800}}) {
            device.screenWidth = w;
            device.screenHeight = hgt;
            h->step();
            const std::string size = std::to_string(w) + "x" + std::to_string(hgt);
            for (int id = 1; id <= last; ++id) {
                const auto data = logics.ChapterLogic.GetMatchLevelData(id);
                ASSERT_TRUE(data) << id;
                layOut(size + " level " + std::to_string(id), *data, covers, faults);
                ++boards;
            }
            for (int id : dailies) {
                const auto data = logics.DCLogic.GetMatchLevelData(id);
                ASSERT_TRUE(data) << id;
                layOut(size + " daily " + std::to_string(id), *data, covers, faults);
                ++boards;
            }
        }
        EXPECT_GT(boards, 3 * 60);
        std::string shown;
        for (size_t i = 0; i < faults.size() && i < 40; ++i) shown += faults[i] + "\n";
        EXPECT_TRUE(faults.empty()) << faults.size() << " tiles " << under << ", the first:\n" << shown;
    }
};

TEST_F(BoardClearOfControls, NoControlOfTheInGameScreenCoversATileOfAnyShippedLevel) {
    everyBoard([this] { return controls(); }, "under controls");
}

// Tiles the take-out tool parks above the tray take taps as the board's do: drawn over a stack's
// tiles they hide which tile a tap there takes.
TEST_F(BoardClearOfControls, TheTakenOutRowLeavesEveryTileOfAnyShippedLevelInSight) {
    everyBoard([this] { return takenOutRow(); }, "under the taken-out row");
}

// The out-of-space dialog's shop button stays clear of the coin bar it shows over (its "+"
// above all) and of the dialog's own panel.
TEST_F(BoardClearOfControls, TheOutOfSpaceShopButtonCoversNeitherTheCoinBarNorThePanel) {
    openGame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Quorrel::UIHelp::Open("OutOfSpaceUI"), nullptr);
    h->step(60);
    engine::Node* shop = h->find("OutOfSpaceUI/ShopBtn");
    ASSERT_NE(shop, nullptr);
    const Box button = boxOf(*shop);
    std::vector<Control> others;
    collect(*h->find("GameUI/topBar/ShopBtn"), others);
    others.push_back({"OutOfSpaceUI/Panel", boxOf(*h->find("OutOfSpaceUI/Panel"))});
    for (const Control& c : others) EXPECT_FALSE(button.overlaps(c.box)) << c.path;
    EXPECT_GT(others.size(), 3u);
}

}  // namespace
