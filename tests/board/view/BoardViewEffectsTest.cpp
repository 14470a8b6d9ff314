#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "board/view/MatchTile.h"
#include "board/view/TileRegion.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/board/view/BoardViewFixture.h"

using namespace boardtest;
using Quorrel::Direction;

namespace {

bool shown(engine::Node* n) {
    return n && n->activeSelf();
}

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class BoardViewEffects : public BoardViewTest {};

}  // namespace

// The tiles trade places in 0.3 s; until they have settled nothing is tappable and the places'
// cover links are rebuilt only then, so each place is covered exactly as before.
TEST_F(BoardViewEffects, ShuffleKeepsPlacesAndTypeCountsAndRelinksAfterTheSettle) {
    begin(level(stage({freeTile(0, 0, 0, 1), freeTile(0, 2, 0, 2), freeTile(1, 1, 0, 3), freeTile(0, 6, 0, 1),
                       freeTile(0, 8, 0, 2), freeTile(0, 10, 0, 3)},
                      {stack(14, 0, Direction::Right, {4, 5, 6})})));
    auto& tiles = board().board.AllMatchTiles;
    using Place = std::tuple<int, int, int, Direction, float, float, bool>;
    auto places = [&] {
        std::vector<Place> p;
        for (auto* t : tiles)
            p.emplace_back(t->Layer, t->X, t->Y, t->Direction, t->Location.x, t->Location.y, t->touchable);
        return p;
    };
    auto types = [&] {
        std::multiset<int> s;
        for (auto* t : tiles) s.insert(t->Type);
        return s;
    };
    auto typeOrder = [&] {
        std::vector<int> v;
        for (auto* t : tiles) v.push_back(t->Type);
        return v;
    };
    const auto placesBefore = places();
    const auto typesBefore = types();
    const auto orderBefore = typeOrder();
    int settled = 0;
    Quorrel::TileRegion::instance->shuffleAfterAction = [&] { ++settled; };

    engine::UnseededRandom::seed(11);
    ASSERT_TRUE(Quorrel::TileRegion::instance->Shuffle());
    EXPECT_NE(typeOrder(), orderBefore) << "this seed moves some tile";
    EXPECT_EQ(types(), typesBefore);
    for (auto* t : tiles) EXPECT_FALSE(t->touchable);

    // Mid-flight: a tap on a tile is ignored and no link is back yet.
    h.step(6);
    auto hittable = std::find_if(tiles.begin(), tiles.end(), [&](Quorrel::BoardTile* t) {
        engine::Node* hit = h.hitTest(path(*t));
        return hit && (hit == view(*t)->node() || hit->isChildOf(view(*t)->node()));
    });
    ASSERT_NE(hittable, tiles.end());
    ASSERT_TRUE(h.tap(path(**hittable)));
    EXPECT_TRUE(board().tray.MatchTileList.empty());
    EXPECT_EQ(settled, 0);
    for (auto* t : tiles) EXPECT_TRUE(t->UpList.empty());

    ASSERT_TRUE(h.runUntil([&] { return settled > 0; }, 1.0));
    EXPECT_EQ(places(), placesBefore) << "every place keeps its data and, relinked, its cover";
    EXPECT_EQ(types(), typesBefore);
    for (size_t k = 0; k < tiles.size(); ++k) {
        Quorrel::MatchTile* v = view(*tiles[k]);
        ASSERT_TRUE(v);
        EXPECT_LT(distance(v->node()->localPosition(), {tiles[k]->Location.x, tiles[k]->Location.y}), 0.01f)
            << "place " << k;
        EXPECT_EQ(v->ImgShadow->node()->activeSelf(), tiles[k]->IsCovered()) << "place " << k;
    }
    EXPECT_EQ(board().board.UpTiles.size() + board().board.DownTiles.size(), tiles.size());
    ASSERT_TRUE(h.tap(path(*at(board(), 1, 0, 1))));
    EXPECT_EQ(board().tray.MatchTileList.size(), 1u);
    h.step(30);
    EXPECT_EQ(settled, 1);
}

// Each tap elsewhere while a golden tile lies open costs it a step, shown by the badge's fill;
// picked with steps left it scores a sun that flies to the counter.
TEST_F(BoardViewEffects, TilePickGoldenTileStepsAndSunFlight) {
    int collected = 0;
    Quorrel::TileRegion::instance->goldenCollectAction = [&] { ++collected; };
    engine::Node* sunRoot = h.find("FlySunRoot");
    engine::Node* counter = h.find("SunCollectNode");
    ASSERT_TRUE(sunRoot && counter);

    // Four taps elsewhere use the steps up; then the tile is an ordinary one.
    begin(level(row({256, 1, 1, 1, 2, 2})));
    Quorrel::BoardTile* golden = at(board(), 0, 0);
    Quorrel::MatchTile* badge = view(*golden);
    EXPECT_FLOAT_EQ(badge->goldenMask->fillAmount(), 0.f);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(h.tap(path(*at(board(), 2 * i, 0))));
        EXPECT_EQ(golden->goldenStep, 4 - i);
        EXPECT_TRUE(shown(badge->goldenNode)) << "the badge goes only when its fill tween ends";
        h.step(15);
        EXPECT_NEAR(badge->goldenMask->fillAmount(), 0.25f * float(i), 1e-4f);
        EXPECT_EQ(shown(badge->goldenNode), i < 4);
        settle();
    }
    ASSERT_TRUE(h.tap(path(*golden)));
    h.step(40);
    EXPECT_EQ(host.golden, 0);
    EXPECT_EQ(sunRoot->childCount(), 0u);
    EXPECT_EQ(collected, 0);
    Quorrel::TileRegion::instance->Clear();

    // Picked at once: one sun from the badge to the counter, "coin" and the counter refresh.
    Quorrel::MatchLevelData oneSun = level(row({256, 1, 1}));
    oneSun.goldenTotalCount = 1;
    begin(std::move(oneSun));
    golden = at(board(), 0, 0);
    const engine::Vec2 start = view(*golden)->goldenNode->position();
    host.sounds.clear();
    ASSERT_TRUE(h.tap(path(*golden)));
    EXPECT_EQ(host.golden, 1);
    EXPECT_EQ(golden->goldenStep, 0);
    EXPECT_FALSE(shown(view(*golden)->goldenNode));
    ASSERT_EQ(sunRoot->childCount(), 1u);
    engine::Ref<engine::Node> sun(sunRoot->child(0));
    EXPECT_LT(distance(sun->position(), start), distance(start, counter->position()) * 0.1f);
    engine::Vec2 last = sun->position();
    float scale = 0;
    h.runUntil(
        [&] {
            if (engine::Node* s = sun.tryGet()) {
                last = s->position();
                scale = s->localScale().x;
                return false;
            }
            return true;
        },
        1.0);
    EXPECT_FALSE(sun.tryGet());
    // The in-back ease covers the last fifth of the way in the final frame.
    EXPECT_LT(distance(last, counter->position()), distance(start, counter->position()) * 0.2f);
    EXPECT_GT(scale, 1.4f);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "coin"), 1);
    EXPECT_TRUE(shown(h.find("SunCollectLight")));
}

// The suns' flight target stands on the event's sun counter: it shows for a level holding suns
// only, from the level's start on.
TEST_F(BoardViewEffects, SunTargetShowsOnlyWhileTheLevelHoldsSuns) {
    engine::Node* target = h.find("SunCollectNode");
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->activeInHierarchy()) << "before any level";
    for (int suns : {2, 0, 1}) {
        Quorrel::MatchLevelData data = level(row({1, 1, 1}));
        data.goldenTotalCount = suns;
        begin(std::move(data));
        EXPECT_EQ(target->activeInHierarchy(), suns > 0) << suns << " suns";
        Quorrel::TileRegion::instance->Clear();
    }
}

// Both stages played: the second waits off-screen at the first one's scale, slides in once the
// first is cleared, and its guide message follows the slide, not the switch.
TEST_F(BoardViewEffects, BoardPlayBothStagesSecondSlidesInThenItsGuide) {
    host.onlyLevel2 = false;
    begin(level(row({1, 1, 1}), stage({freeTile(0, 0, 0, 2), freeTile(0, 2, 0, 2), freeTile(0, 4, 0, 2),
                                       freeTile(0, 0, 2, 3), freeTile(0, 2, 2, 3), freeTile(0, 4, 2, 3)})));
    engine::Node* boardNode = Quorrel::TileRegion::instance->node();
    engine::Animator* point = Quorrel::TileRegion::instance->stepPointAnim;
    ASSERT_TRUE(point);
    EXPECT_TRUE(point->node()->activeSelf());
    EXPECT_EQ(board().board.step1Scale, board().board.step2Scale);
    EXPECT_FLOAT_EQ(boardNode->localScale().x, board().board.step1Scale);
    std::vector<Quorrel::BoardTile*> second = board().board.AllMatchTiles2;
    ASSERT_EQ(second.size(), 6u);
    const float screenW = engine::Canvas::screenSize().x;
    EXPECT_GT(h.screenCenter(view(*second[0])->node()).x, screenW) << "waits off to the right";

    for (int x : {0, 2, 4}) ASSERT_TRUE(h.tap(path(*at(board(), x, 0))));
    ASSERT_TRUE(h.runUntil([&] { return board().board.AllMatchTiles2.empty(); }, 3.0));
    EXPECT_EQ(point->currentStateName(), "progress");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(host.finishes.empty());
    const float x0 = boardNode->localPosition().x;
    const float target = x0 - 1.2f * board().board.layout.boardWidth * board().board.step2Scale;
    int frames = 0;
    while (host.messages.empty() && frames < 60) {
        h.step();
        ++frames;
    }
    EXPECT_EQ(host.messages, std::vector<std::string>{"LevelStep2Guide"});
    EXPECT_NEAR(frames, 30, 2) << "the message comes with the end of the 0.5 s slide";
    EXPECT_NEAR(boardNode->localPosition().x, target, 0.5f);

    // The second stage now sits where the first was, and plays to a win.
    for (Quorrel::BoardTile* t : second) {
        const engine::Vec2 c = h.screenCenter(view(*t)->node());
        EXPECT_GT(c.x, 0);
        EXPECT_LT(c.x, screenW);
    }
    for (Quorrel::BoardTile* t : second) {
        ASSERT_TRUE(h.tap(path(*t)));
        settle();
    }
    ASSERT_TRUE(h.runUntil([&] { return !host.finishes.empty(); }, 3.0));
    EXPECT_EQ(host.finishes, std::vector<float>{0.5f});
    EXPECT_EQ(host.messages.size(), 1u);
}
