/*
 * Walks a player without lives from the home screen through the refill and into a level. A first
 * harness run creates the record, then edits and saves it as broke of lives with 200 cash; a
 * second run over the same folder starts at home. Play is tapped twice there: the first tap opens
 * the lives screen, the second, after the purchase, the level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTime.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "tests/app/AppFixture.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

using engine::testing::Harness;

namespace {

const std::string kPlay = "MainUI/pagesPanel/pageView/content/mainPage/PlayBtn";

/// The game's own home and lives screens; only the level screen is a plain fixture.
engine::testing::HarnessOptions withGameScreen() {
    auto o = apptest::offline();
    o.overlays = {QUORREL_TESTS_DIR "/app/fixtures/game"};
    return o;
}

// Gives an empty name when no screen is on top, which equals none of the names compared here.
std::string top() {
    return Vastrel::UI::UIManager::Instance()->GetTopUIName().value_or("");
}
// Does not ask whether the screen is closing, so it can stay true until the closing is done; the
// test waits for that.
bool isOpen(const std::string& name) {
    return Vastrel::UI::UIManager::Instance()->GetUIByName(name) != nullptr;
}
// A missing node or text comes back as a message with its path, so the comparison fails readably
// instead of crashing.
std::string text(Harness& h, const std::string& path) {
    engine::Node* n = h.find(path);
    auto* t = n ? n->get<engine::Text>() : nullptr;
    return t ? t->text() : "<no text at " + path + ">";
}
/// The screen is open, its open animation is over and its buttons answer.
bool ready(Harness& h, const std::string& name) {
    return h.runUntil(
        [&] {
            // The screen is looked up anew on each poll, as it may not exist yet. One without a
            // "Musk" node needs only `canClick`.
            auto* s = Vastrel::UI::UIManager::Instance()->GetUIByName(name);
            engine::Node* musk = s ? s->node()->find("Musk") : nullptr;
            return s && s->canClick && !(musk && musk->activeInHierarchy());
        },
        5);
}

}  // namespace

TEST(HomeRoad, FromNoLivesThroughTheRefillIntoALevel) {
    std::filesystem::path folder;
    {
        auto o = withGameScreen();
        o.keepDataFolder = true;
        Harness first(o);
        folder = first.dataFolder();
        first.start();  // the first run goes straight into level 1
        auto& player = Quorrel::DataMng::Instance().PlayerData;
        player.Life = 0;
        // Exactly the price of one refill: 200 - 200 leaves 0 cash, and 0 + 8 gives 8 lives.
        player.Cash = 200;
        player.LostLifeTime = Vastrel::DateTimeUtil::Now();
        player.UnlimitedLifeTime = Vastrel::DateTimeUtil::Now();  // the first run's gift is over
        // Must happen before this harness goes, as the next one gets the record only through the
        // folder.
        player.Save();
    }
    auto o = withGameScreen();
    o.folder = folder;
    Harness h(o);
    h.start();
    ASSERT_TRUE(h.runUntil([] { return top() == "MainUI"; }, 30));
    ASSERT_TRUE(ready(h, "MainUI"));
    EXPECT_TRUE(h.find("MainUI/toggleGroup/tab1/btn/selectedNode")->activeSelf());
    EXPECT_FALSE(h.find("MainUI/toggleGroup/tab0/btn/selectedNode")->activeSelf());
    std::map<std::string, Vastrel::Data::Json> seen;
    // Keeps the latest event of each type as JSON, so its fields can be read after the tap.
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "RefillEnergy",
        Vastrel::Track::TrackListener::keyed(
            &seen, "spy", [&](Vastrel::Track::TrackEvent& e) { seen[e.Type()] = e.ToJson(); }));

    ASSERT_TRUE(h.tap(kPlay));
    ASSERT_TRUE(ready(h, "LifeUI"));
    EXPECT_EQ(top(), "LifeUI");
    EXPECT_EQ(text(h, "LifeUI/Panel/titleText"), "No More Lives");
    EXPECT_EQ(text(h, "LifeUI/Panel/noLifeNode/exchangeLifeText"), "+8");
    EXPECT_EQ(text(h, "LifeUI/Panel/coinNode/okBtn/exchangePriceText"), "200");

    ASSERT_TRUE(h.tap("LifeUI/Panel/coinNode/okBtn"));
    auto& player = Quorrel::DataMng::Instance().PlayerData;
    EXPECT_EQ(player.Life, 8);
    EXPECT_EQ(player.Cash, 0);
    // Checked first because `operator[]` on the map would insert an empty entry for an event that
    // never came.
    ASSERT_TRUE(seen.count("RefillEnergy"));
    EXPECT_EQ(seen["RefillEnergy"]["CostCash"], 200);
    ASSERT_TRUE(h.runUntil([] { return !isOpen("LifeUI"); }, 3));

    ASSERT_TRUE(ready(h, "MainUI"));
    ASSERT_TRUE(h.tap(kPlay));
    ASSERT_TRUE(h.runUntil([] { return top() == "GameUI"; }, 3));
    EXPECT_FALSE(isOpen("MainUI")) << "hidden";
    // `MaxValue` stands for no life at stake, so any other time shows that the level has staked
    // one.
    EXPECT_NE(player.GameLoseLifeTime, Vastrel::DateTime::MaxValue()) << "one life at stake";
    std::filesystem::remove_all(folder);
}
