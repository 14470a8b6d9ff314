/*
 * Plays the first level's tutorial headless through real taps, then starts it again in a second
 * harness on the same saved data. The first entry of the saved step list carries the test: 1 when
 * the guide opens, 2 after the mask is tapped, 3 and 4 after the two pointed tiles, and 5 once a
 * triple is made. The helpers find and tap tiles and read that list from the live player data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/model/BoardTile.h"
#include "board/view/BottomRegion.h"
#include "board/view/MatchTile.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/GuideUI.h"
#include "tests/app/AppFixture.h"
#include "ui/UIManager.h"

using engine::testing::Harness;

namespace {

Vastrel::UI::UIManager& screens() {
    return *Vastrel::UI::UIManager::Instance();
}

// A guide that is still registered but already closing counts as not open.
bool guideOpen() {
    auto* ui = screens().GetUIByName("GuideUI");
    return ui && !ui->IsClosing();
}

// The named screen must be open, as its pointer is used unchecked.
int order(const char* name) {
    return screens().GetUIByName(name)->node()->get<engine::Canvas>()->sortingOrder;
}

std::vector<int>& steps() {
    return Quorrel::DataMng::Instance().OtherData.GuideSteps;
}

/// Taps a board tile through the hit test and lets its flight and any vanish play out.
void tapTile(Harness& h, engine::Node* tile) {
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(h.tap(tile->path()));
    h.step(120);
}

/// An uncovered board tile of another kind than `kind`, reachable by a tap.
engine::Node* otherTile(Harness& h, int kind) {
    std::vector<Quorrel::MatchTile*> tiles;
    h.find("GameUI/tileRegion")->getAllInChildren(tiles);
    for (auto* t : tiles) {
        Quorrel::BoardTile* data = t->data();
        // The hit test runs only for tiles of another kind. A covered tile fails the check that
        // follows, because the hit then lands on something that is neither the tile nor a child of
        // it.
        engine::Node* hit = data && data->Type != kind ? h.hitTest(t->node()->path()) : nullptr;
        if (hit && (hit == t->node() || hit->isChildOf(t->node()))) return t->node();
    }
    return nullptr;
}

// Null both when there is no bottom region and when it has no tile to point to, so callers check
// once.
engine::Node* pointedTile() {
    Quorrel::MatchTile* tile =
        Quorrel::BottomRegion::instance ? Quorrel::BottomRegion::instance->getGuideTile() : nullptr;
    return tile ? tile->node() : nullptr;
}

}  // namespace

TEST(GuideFirstRun, LevelOneTeachesTheFirstMovesUntilATripleAndStartsOverOnReplay) {
    std::filesystem::path folder;
    {
        auto o = apptest::offline();
        o.keepDataFolder = true;
        Harness h(o);
        folder = h.dataFolder();
        h.start();
        ASSERT_TRUE(h.runUntil([] { return guideOpen(); }, 20));
        EXPECT_EQ(Quorrel::GameCtrl::Instance().PlayingLevelId, 1);
        EXPECT_GT(order("GuideUI"), order("GameUI"));
        auto& guide = Quorrel::LogicMng::Instance().GuideLogic;
        EXPECT_EQ(guide.curType, Quorrel::GuideType::Freshman);
        EXPECT_EQ(steps()[0], 1);

        ASSERT_TRUE(h.tap("GuideUI/canvasGroup/MaskBtn"));
        ASSERT_EQ(steps()[0], 2);
        h.step(5);
        auto* ui = dynamic_cast<Quorrel::GuideUI*>(screens().GetUIByName("GuideUI"));
        engine::Node* first = pointedTile();
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(ui->HandObj->activeSelf());
        EXPECT_NEAR(ui->HandObj->position().x, first->position().x, 1e-3);
        // Read before the tap, because the tile may vanish afterwards.
        const int kind = first->get<Quorrel::MatchTile>()->data()->Type;
        tapTile(h, first);
        EXPECT_EQ(steps()[0], 3);
        // Asked for anew, since the guide has moved on from the tile just tapped.
        tapTile(h, pointedTile());
        ASSERT_EQ(steps()[0], 4);

        // The last step stays while no triple is made.
        tapTile(h, otherTile(h, kind));
        EXPECT_EQ(steps()[0], 4);
        EXPECT_TRUE(guideOpen());
        // The tray now has two tiles of the kind and one other, so the guide must still point to a
        // third of the same kind; tapping it completes the triple and moves the step from 4 to 5.
        engine::Node* third = pointedTile();
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->get<Quorrel::MatchTile>()->data()->Type, kind);
        tapTile(h, third);
        EXPECT_EQ(steps()[0], 5);
        EXPECT_FALSE(guideOpen());
        EXPECT_EQ(guide.curType, Quorrel::GuideType::Invalid);
    }
    {
        auto o = apptest::offline();
        o.folder = folder;
        Harness h(o);
        h.start();
        EXPECT_EQ(steps(), (std::vector<int>{5, 0, 0, 0, 0})) << "kept over the restart";
        // The start may not lead into a level by itself here, so one is begun when none is
        // running.
        if (!Quorrel::GameCtrl::Instance().isGaming) Quorrel::GameCtrl::Instance().startOvalo(true);
        ASSERT_TRUE(h.runUntil([] { return guideOpen(); }, 20));
        EXPECT_EQ(Quorrel::GameCtrl::Instance().PlayingLevelId, 1);
        // The saved 5 does not suppress the guide: playing level 1 again sets its step back to 1.
        EXPECT_EQ(steps()[0], 1);
    }
    std::filesystem::remove_all(folder);
}
