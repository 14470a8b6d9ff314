// The room races played through their screens on the local game server: Zir Oder at level 50
// from the home button to the prize box and the next start dialog; Vud Udad at level 120 from
// the join dialog through the level clear's suns to the paid first place.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/BoxRewardUI.h"
#include "events/EditProfileUI.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/LevelClearUI.h"
#include "races/RedUzavRankWidget.h"
#include "races/RedUzavUI.h"
#include "races/VadEridItem.h"
#include "races/VadEridUI.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "tests/support/LoopbackNet.h"
#include "tests/support/TestPopUp.h"
#include "tools/gameserver/GameServerFixture.h"
#include "ui/UIManager.h"

using engine::testing::Harness;
using Quorrel::GActivityStatus;
using Quorrel::GameServer::GameServerFixture;

using testnet::realNowMs;

namespace {

constexpr const char* kHome = "MainUI/pagesPanel/pageView/content/mainPage/";

// The folder is made under the working directory; one that already exists is no error, so every
// screenshot can call this.
std::filesystem::path shots() {
    auto dir = std::filesystem::current_path() / "screenshots" / "races";
    std::filesystem::create_directories(dir);
    return dir;
}

// Null stands both for no manager and for a screen the manager does not know, so callers need one
// check only.
Vastrel::UI::BaseUI* screen(const std::string& name) {
    auto* manager = Vastrel::UI::UIManager::Instance();
    return manager ? manager->GetUIByName(name) : nullptr;
}

/// Steps on the wall clock until `name` is open and takes taps.
bool opened(Harness& h, const std::string& name) {
    // The screen is looked up anew at each step, since it may not exist yet when the wait begins.
    // Ten is the limit for the wait, after which the result is false.
    return testnet::stepRealtime(
        h,
        [&] {
            auto* s = screen(name);
            return s && s->canClick && apptest::screenOpen(name);
        },
        10);
}

/// Steps on the wall clock until `name` has closed and is hidden.
bool closed(Harness& h, const std::string& name) {
    return testnet::stepRealtime(
        h,
        [&] {
            // A screen the manager no longer knows counts as closed, and so does one that is kept
            // but hidden.
            auto* s = screen(name);
            return !s || !s->node()->activeInHierarchy();
        },
        10);
}

/// The home screen on top and taking taps.
bool homeReady(Harness& h) {
    return testnet::stepRealtime(
        h,
        [&] {
            auto* manager = Vastrel::UI::UIManager::Instance();
            auto* home = screen("MainUI");
            // An active "Musk" node means home is not ready yet, even when it is on top; a home
            // without that node is not held back. The manager is used only after home was found,
            // which proves that it exists.
            engine::Node* musk = home ? home->node()->find("Musk") : nullptr;
            return home && manager->GetTopUIName().value_or("") == "MainUI" && home->canClick &&
                   !(musk && musk->activeInHierarchy());
        },
        10);
}

/// The first-time profile editor, confirmed as it stands.
bool passProfile(Harness& h) {
    // The room races pass through this editor after the start button, so the next screen opens
    // only once it is confirmed.
    if (!opened(h, "EditProfileUI")) return false;
    auto* editor = dynamic_cast<Quorrel::EditProfileUI*>(screen("EditProfileUI"));
    return editor && h.tap(editor->ConfirmBtn->node()->path());
}

/// The level clear played to its buttons; the collect event's prize presenter, when it shows,
/// is closed as a player would.
bool levelClearReady(Harness& h) {
    // This loop does its own stepping instead of using stepRealtime, because it must act while it
    // waits: the presenter would otherwise stand open and the buttons might not come.
    const std::string presenter = "LevelclearUI/panelCanvasGroup/activityBar/goldenReward/view/btnNode";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        auto* clear = dynamic_cast<Quorrel::LevelClearUI*>(screen("LevelclearUI"));
        if (clear && clear->getCanClick()) return true;
        if (engine::Node* close = h.find(presenter); close && close->activeInHierarchy()) {
            // The presenter gets 30 frames to settle before the tap. The tap's result is not
            // checked, as a presenter still showing is tapped again on the next round.
            h.step(30);
            h.tap(presenter + "/closeBtn");
        }
        h.step();
        // The pause lets real time pass between frames, so that the 30-second deadline is not
        // spent on frames alone.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Call this before the game comes home. The start and room screens are in the list, yet the tests
// still open them from the home icons and buttons: what is silenced is their coming up unasked.
void quietPopUps() {
    for (auto type : {Quorrel::PopUpUIType::DCRecommendUI, Quorrel::PopUpUIType::CoffeeTimeUI,
                      Quorrel::PopUpUIType::RankWindowUI, Quorrel::PopUpUIType::VadEridStartUI,
                      Quorrel::PopUpUIType::VadEridUI, Quorrel::PopUpUIType::RedUzavStartUI,
                      Quorrel::PopUpUIType::RedUzavUI})
        Quorrel::TestPopUp::Script(type, false);
}

}  // namespace

TEST(RaceScreensRoad, ZirOderFromTheHomeButtonToThePrizeAndTheNextStartDialog) {
    // One minute into the schedule Zir Oder's window is open and has 39 minutes left, enough for
    // the whole test and for the second race offered at its end.
    GameServerFixture server({.epochAgoMinutes = 1});
    Harness h(
        apptest::offline({{"ServerUrl.Test", server.baseUrl()}, {"net.caFile", server.caFile().string()}}));
    // The game's clock starts from real time, so that its race windows line up with those of the
    // server.
    h.platform().wallClockMs = realNowMs();
    Vastrel::AppConfig::debugMode = true;
    quietPopUps();
    auto& zir = Quorrel::LogicMng::Instance().VadEridLogic;
    // The instance is fetched at each use rather than held across the steps.
    const auto data = [] { return &Quorrel::DataMng::Instance(); };

    apptest::comeHome(h, 50, 5, 100, {5, 3, 3, 3, 3});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return zir.activity.status == GActivityStatus::Ready; }, 10));
    h.step(70);
    EXPECT_TRUE(h.screenshot(shots() / "home-buttons.png"));

    ASSERT_TRUE(h.tap(std::string(kHome) + "raceIcons/VadEridIconWidget/btn"));
    ASSERT_TRUE(opened(h, "VadEridStartUI"));
    ASSERT_TRUE(h.tap("VadEridStartUI/Panel/startBtn"));
    ASSERT_TRUE(passProfile(h));
    ASSERT_TRUE(opened(h, "VadEridUI"));
    EXPECT_EQ(zir.activity.status, GActivityStatus::Go);
    auto* room = dynamic_cast<Quorrel::VadEridUI*>(screen("VadEridUI"));
    ASSERT_NE(room, nullptr);
    // The window can be open before the room's rows are there; itemsList is read only after
    // displayNode shows.
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return room->displayNode->activeSelf(); }, 10));
    EXPECT_EQ(room->itemsList[0]->row()->playerId, data()->PlayerData.Id());
    EXPECT_NE(room->itemsList[0]->scoreSlider, nullptr);
    EXPECT_FALSE(room->itemsList[0]->claimText->activeSelf()) << "nothing to claim while the race runs";
    h.step(160);
    EXPECT_TRUE(h.screenshot(shots() / "road-zir-room-go.png"));
    ASSERT_TRUE(h.tap("VadEridUI/Panel/closeBtn"));
    ASSERT_TRUE(closed(h, "VadEridUI"));

    // One level short of the target: this win finishes the race in first place.
    data()->OtherData.vadEridData.score = 14;
    // The closed room must have left home on top before the play button can take the tap.
    ASSERT_TRUE(homeReady(h));
    ASSERT_TRUE(h.tap(std::string(kHome) + "PlayBtn"));
    auto& ctrl = Quorrel::GameCtrl::Instance();
    ASSERT_TRUE(h.runUntil([&] { return ctrl.isGaming && ctrl.canClick; }, 20));
    ASSERT_TRUE(apptest::winWithHints(h));
    // The win takes the score from 14 to 15. The result is awaited on the wall clock, since the
    // server answers in real time.
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return zir.activity.status == GActivityStatus::Result; }, 10));
    ASSERT_TRUE(opened(h, "LevelclearUI"));
    ASSERT_TRUE(levelClearReady(h));
    // This button only leads back to the room; the prize itself is claimed there, on the player's
    // own row.
    ASSERT_TRUE(
        h.tap(screen("LevelclearUI")->node()->findDeep("vadEridRankWidget")->findDeep("claimBtn")->path()));
    ASSERT_TRUE(opened(h, "VadEridUI"));
    // room is still the pointer from the first opening, so this step relies on the closed window
    // being kept and shown again.
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return room->displayNode->activeSelf(); }, 10));
    EXPECT_TRUE(h.screenshot(shots() / "road-zir-room-result.png"));
    // First place puts the player's row at index 0, and that row now carries a claim button.
    ASSERT_TRUE(room->itemsList[0]->claimBtn);
    ASSERT_TRUE(h.tap(room->itemsList[0]->claimBtn->node()->path()));
    ASSERT_TRUE(opened(h, "BoxRewardUI"));
    // The prize is in the record as soon as the box is open, before its animation ends or the box
    // is claimed.
    EXPECT_TRUE(data()->PlayerData.isUnlimitedLifeTime()) << "first place pays";
    auto* box = dynamic_cast<Quorrel::BoxRewardUI*>(screen("BoxRewardUI"));
    // The claim waits for the box's animation to end, then calls the handler directly instead of
    // tapping a node.
    ASSERT_TRUE(h.runUntil([&] { return box->isAnimFinished; }, 10));
    box->onClaimClick();
    ASSERT_TRUE(opened(h, "VadEridStartUI")) << "a new race in the same window";
    EXPECT_FALSE(apptest::screenOpen("VadEridUI"));
}

TEST(RaceScreensRoad, VudUdadFromTheJoinDialogThroughTheSunsToThePaidFirstPlace) {
    // Zir Oder's window lasts 40 minutes and Vud Udad's begins at minute 30, so at minute 41 the
    // first is over and the second holds the race slot.
    GameServerFixture server({.epochAgoMinutes = 41});
    Harness h(
        apptest::offline({{"ServerUrl.Test", server.baseUrl()}, {"net.caFile", server.caFile().string()}}));
    h.platform().wallClockMs = realNowMs();
    Vastrel::AppConfig::debugMode = true;
    quietPopUps();
    auto& vud = Quorrel::LogicMng::Instance().RedUzavLogic;
    const auto data = [] { return &Quorrel::DataMng::Instance(); };

    apptest::comeHome(h, 120, 5, 100, {5, 3, 3, 3, 3});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return vud.activity.status == GActivityStatus::Ready; }, 10));
    ASSERT_TRUE(h.tap(std::string(kHome) + "raceIcons/RedUzavIconWidget/btn"));
    ASSERT_TRUE(opened(h, "RedUzavStartUI"));
    ASSERT_TRUE(h.tap("RedUzavStartUI/Panel/startBtn"));
    ASSERT_TRUE(passProfile(h));
    // Unlike Zir Oder, this race has a join dialog after the profile editor, and the race begins
    // only with its button. The start dialog stays beneath until then.
    ASSERT_TRUE(opened(h, "RedUzavJoinUI"));
    EXPECT_TRUE(h.screenshot(shots() / "road-vud-join.png"));
    ASSERT_TRUE(h.tap("RedUzavJoinUI/Panel/startBtn"));
    ASSERT_TRUE(closed(h, "RedUzavStartUI"));
    EXPECT_EQ(vud.activity.status, GActivityStatus::Go);

    // A level with suns, won well ahead of the room.
    data()->OtherData.redUzavData.score = 400;
    ASSERT_TRUE(closed(h, "RedUzavJoinUI"));
    ASSERT_TRUE(homeReady(h));
    ASSERT_TRUE(h.tap(std::string(kHome) + "PlayBtn"));
    auto& ctrl = Quorrel::GameCtrl::Instance();
    ASSERT_TRUE(h.runUntil([&] { return ctrl.isGaming && ctrl.canClick; }, 20));
    ASSERT_TRUE(apptest::winWithHints(h));
    // The level clear's panel has taken the level's suns to show them once.
    const int suns = data()->OtherData.redUzavData.score - 400;
    EXPECT_GT(suns, 0);
    ASSERT_TRUE(opened(h, "LevelclearUI"));
    auto* panel =
        screen("LevelclearUI")->node()->findDeep("redUzavRankWidget")->get<Quorrel::RedUzavRankWidget>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return panel->collectDoubleText->text() == "+" + std::to_string(suns); }, 10));
    EXPECT_EQ(vud.gameScoreFromLevel, 0);
    h.step(40);
    EXPECT_TRUE(h.screenshot(shots() / "road-vud-levelclear.png"));
    ASSERT_TRUE(levelClearReady(h));
    engine::Node* leave = screen("LevelclearUI")->node()->findDeep("HomeBtn");
    // HomeBtn may be absent or present but hidden; in both cases the level clear is left by
    // CloseBtn.
    if (!leave || !leave->activeInHierarchy()) leave = screen("LevelclearUI")->node()->findDeep("CloseBtn");
    ASSERT_TRUE(leave && h.tap(leave->path()));
    ASSERT_TRUE(homeReady(h));

    // The race's quarter of an hour ends; first place is paid with flying coins.
    h.jump(16 * 60);
    server.advanceClock(16 * 60);
    ASSERT_TRUE(h.runUntil([&] { return vud.activity.status == GActivityStatus::Result; }, 5));
    ASSERT_TRUE(homeReady(h));
    h.step(70);
    EXPECT_TRUE(h.screenshot(shots() / "road-home-vud-finished.png"));
    ASSERT_TRUE(h.tap(std::string(kHome) + "raceIcons/RedUzavIconWidget/btn"));
    ASSERT_TRUE(opened(h, "RedUzavUI"));
    auto* room = dynamic_cast<Quorrel::RedUzavUI*>(screen("RedUzavUI"));
    // The ok button shows only once the room has its result, so it is awaited before the
    // screenshot and the tap.
    ASSERT_TRUE(testnet::stepRealtime(
        h, [&] { return room->okBtn->node()->activeInHierarchy(); }, 10));
    EXPECT_TRUE(h.screenshot(shots() / "road-vud-room-result.png"));
    // Read with the result already on screen, so the rise checked below comes from the button and
    // not from reaching the result.
    const int cash = data()->PlayerData.Cash;
    ASSERT_TRUE(h.tap("RedUzavUI/Panel/okBtn"));
    ASSERT_TRUE(closed(h, "RedUzavUI"));
    EXPECT_GT(data()->PlayerData.Cash, cash);
    // Finish and not Ready: once paid, this race rests for the remainder of its window, while Zir
    // Oder offers a new one at once.
    EXPECT_EQ(vud.activity.status, GActivityStatus::Finish);
}
