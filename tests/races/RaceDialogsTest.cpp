// The races' start and join dialogs.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "races/RaceIconWidget.h"
#include "races/RedUzavJoinUI.h"
#include "races/RedUzavStartUI.h"
#include "races/VadEridIconWidget.h"
#include "races/VadEridStartUI.h"
#include "races/VadEridUI.h"
#include "tests/races/RaceScreenFixture.h"
#include "tests/support/TestPopUp.h"

namespace {

using Quorrel::GActivityStatus;

// Clicks are made by calling the dialogs' handlers directly, while the server's answers are set up
// before the click that needs them.
class RaceDialogs : public racestest::RaceScreenTest {
  protected:
    void SetUp() override {
        RaceScreenTest::SetUp();
        Quorrel::DataMng::Instance().AvatarData.hasOpenUI = true;  // the profile was set up before
    }
    // Opens a window by name, checks its type and waits up to three seconds until it accepts
    // clicks. It returns null when the window is missing or of another type, so callers still have
    // to check the pointer.
    template <class T>
    T* open(const char* name) {
        auto* d = dynamic_cast<T*>(Quorrel::UIHelp::Open(name));
        EXPECT_NE(d, nullptr) << name;
        if (d) {
            EXPECT_TRUE(h->runUntil([&] { return d->canClick; }, 3.0));
        }
        return d;
    }
    // A joining answer whose window has both times at zero, for tests that need the join to
    // succeed and don't look at its times.
    static std::string zirJoin() { return R"({"result":{"times":5,"beginTime":0,"endTime":0}})"; }
};

TEST_F(RaceDialogs, ZirOderStartsOnceAndHandsOverToTheRoomWhoseCloseRunsTheOpenersCallbackOnce) {
    zirIn(true);
    ASSERT_EQ(zir().activity.status, GActivityStatus::Ready);
    int refreshed = 0;
    auto* d = open<Quorrel::VadEridStartUI>("VadEridStartUI");
    ASSERT_NE(d, nullptr);
    // Counts how often the opener is told that the whole flow is over, which must be once and not
    // before the room closes.
    d->closeAction = [&] { ++refreshed; };
    EXPECT_FALSE(zirData().needPopStart) << "shown in Ready";
    // The playing type is set before asking whether the level-clear panel may show, so the
    // question is put as it would be after a regular puzzle.
    Quorrel::GameCtrl::Instance().PlayingType = Quorrel::PuzzleType::Regular;
    EXPECT_TRUE(zir().checkLevelClearActive()) << "the level-clear panel may show now";
    EXPECT_TRUE(h->screenshot("screenshots/races/zir-start.png"));
    server->answer("VadEridActivity/joinRoom", zirJoin());
    room({{me, 0, 1}, {"a", 0, 2}});
    // Both taps come without a step in between, so the second arrives while the first join is
    // still under way and must be ignored.
    d->onStartBtnClick();
    d->onStartBtnClick();
    ASSERT_TRUE(h->runUntil([&] { return isOpen("VadEridUI"); }, 5.0));
    EXPECT_EQ(requests("VadEridActivity/joinRoom"), 1u) << "a double tap joins once";
    EXPECT_EQ(zir().activity.status, GActivityStatus::Go);
    ASSERT_TRUE(h->runUntil([&] { return !d->node()->activeInHierarchy(); }, 3.0));
    // The start dialog is already hidden here, yet the callback has not run: it has been handed on
    // to the room.
    EXPECT_EQ(refreshed, 0);

    auto* room = dynamic_cast<Quorrel::VadEridUI*>(ui().GetUIByName("VadEridUI"));
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(h->runUntil([&] { return room->canClick; }, 3.0));
    // The second close comes before the room is gone and must not run the callback again.
    room->onCloseBtnClick();
    room->onCloseBtnClick();
    ASSERT_TRUE(h->runUntil([&] { return !isOpen("VadEridUI"); }, 3.0));
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(isOpen("VadEridStartUI"));
}

// Shown by a pop-up pass, the start dialog hands over to the room: the pass waits for the room
// too, and its next window (the collect event's) opens only once the room is closed.
TEST_F(RaceDialogs, ZirOderRoomOpenedFromAPassHoldsThePassUntilItCloses) {
    zirIn(true);
    // Makes the collect event's window available to the pass and lets the test count how often it
    // is shown.
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::CoffeeTimeUI, true);
    auto* d = open<Quorrel::VadEridStartUI>("VadEridStartUI");
    ASSERT_NE(d, nullptr);
    // The pass showed the start dialog and has the collect event's window queued next.
    auto& pass = Quorrel::LogicMng::Instance().CheckPopupLogic;
    // Puts the pass by hand into the middle of its work: the start dialog is the window it waits
    // for, and the collect event's window is what it has left.
    pass.isFinished = false;
    pass.willPopUpList = {"VadEridStartUI"};
    pass.popUpList = {Quorrel::PopUpUIType::CoffeeTimeUI};
    server->answer("VadEridActivity/joinRoom", zirJoin());
    room({{me, 0, 1}, {"a", 0, 2}});
    d->onStartBtnClick();
    ASSERT_TRUE(h->runUntil([&] { return isOpen("VadEridUI") && !isOpen("VadEridStartUI"); }, 5.0));
    // Gives the pass time to go on too early, so that the count of zero below means it is really
    // waiting.
    h->step(30);
    EXPECT_EQ(Quorrel::TestPopUp::Shown(Quorrel::PopUpUIType::CoffeeTimeUI), 0) << "not over the room";
    EXPECT_FALSE(pass.isFinished);
    auto* roomUI = dynamic_cast<Quorrel::VadEridUI*>(ui().GetUIByName("VadEridUI"));
    ASSERT_NE(roomUI, nullptr);
    ASSERT_TRUE(h->runUntil([&] { return roomUI->canClick; }, 3.0));
    roomUI->onCloseBtnClick();
    ASSERT_TRUE(h->runUntil([&] { return !isOpen("VadEridUI"); }, 3.0));
    EXPECT_EQ(Quorrel::TestPopUp::Shown(Quorrel::PopUpUIType::CoffeeTimeUI), 1) << "then the pass goes on";
}

TEST_F(RaceDialogs, ZirOderInvitesByThePlaceOfTheLastRaceInThisWindow) {
    struct Case {
        const char* name;
        int lastRank;
        double raceAgo;  // seconds before now; the window opened 600 s ago
        int caption;     // -1: none
    };
    // The caption number follows the last place only if that race ended inside the present window.
    // Place 2 from 60 seconds ago picks caption 2; from 3600 seconds ago it is older than the
    // window, so caption 0 is used. Place 9 has no caption and leaves all of them hidden.
    const Case cases[] = {{"2nd in this window", 2, 60, 2},
                          {"a race of an earlier window", 2, 3600, 0},
                          {"a place beyond the captions", 9, 60, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zirIn(true);
        // Set after zirIn, which prepares the race, and before the dialog opens and picks its
        // caption.
        zirData().lastRank = c.lastRank;
        zirData().raceTime = at(-c.raceAgo);
        auto* d = open<Quorrel::VadEridStartUI>("VadEridStartUI");
        ASSERT_NE(d, nullptr);
        // Guards the loop below: with fewer than three captions, the row expecting caption 2 would
        // pass with nothing shown.
        ASSERT_GE(d->desArray.size(), 3u);
        for (size_t i = 0; i < d->desArray.size(); ++i)
            EXPECT_EQ(d->desArray[i]->node()->activeSelf(), int(i) == c.caption) << i;
        EXPECT_FALSE(d->rankCountdownText->text().empty());
        d->onCloseBtnClick();
        // The next row opens a window of the same name, so this one has to be gone first.
        ASSERT_TRUE(h->runUntil([&] { return !isOpen("VadEridStartUI"); }, 3.0));
    }
}

TEST_F(RaceDialogs, VudUdadStampsItsPopTimeOnceAndShowsTheStartReward) {
    vudIn(true);
    ASSERT_EQ(vud().activity.status, GActivityStatus::Ready);
    auto* d = open<Quorrel::RedUzavStartUI>("RedUzavStartUI");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(vudData().needPopStart);
    // Kept so that a second drawing, made a second later, would reveal a new stamp by a different
    // value.
    const auto stamped = vudData().popTime;
    EXPECT_GE(stamped, at(-5));
    EXPECT_TRUE(h->screenshot("screenshots/races/vud-start.png"));
    seconds(1);
    d->initView();
    EXPECT_EQ(vudData().popTime, stamped) << "showing it again changes nothing";

    int refreshed = 0;
    d->closeAction = [&] { ++refreshed; };
    // The window began 60 seconds ago and ends in 840 seconds, so the race is running now, for 15
    // minutes in all.
    server->answer("RedUzavActivity/joinRoom", R"({"result":{"times":3,"beginTime":)" +
                                                   std::to_string(nowMs() - 60000) + R"(,"endTime":)" +
                                                   std::to_string(nowMs() + 840000) + R"(,"joined":true}})");
    d->onStartBtnClick();
    ASSERT_TRUE(h->runUntil([&] { return isOpen("RedUzavJoinUI"); }, 5.0));
    EXPECT_TRUE(isOpen("RedUzavStartUI")) << "the start dialog waits beneath";
    auto* join = dynamic_cast<Quorrel::RedUzavJoinUI*>(ui().GetUIByName("RedUzavJoinUI"));
    ASSERT_TRUE(h->runUntil([&] { return join->canClick; }, 3.0));
    EXPECT_TRUE(h->screenshot("screenshots/races/vud-join.png"));
    // One confirmed join has to close the start dialog beneath as well, and two taps must still
    // give the opener a single callback.
    join->onStartBtnClick();
    join->onStartBtnClick();
    ASSERT_TRUE(h->runUntil([&] { return !isOpen("RedUzavStartUI"); }, 3.0));
    EXPECT_EQ(refreshed, 1);
}

TEST_F(RaceDialogs, AFailedJoinLeavesTheDialogOpenForAnotherTry) {
    vudIn(true);
    auto* d = open<Quorrel::RedUzavStartUI>("RedUzavStartUI");
    ASSERT_NE(d, nullptr);
    // The connection is cut only after the dialog is open, so it is the join that fails and not
    // the opening.
    h->platform().reach = engine::Reachability::NotReachable;
    d->onStartBtnClick();
    // The dialog must accept clicks again after the failure, or the player could not try once
    // more.
    ASSERT_TRUE(h->runUntil([&] { return d->canClick; }, 3.0));
    EXPECT_TRUE(isOpen("RedUzavStartUI"));
    EXPECT_FALSE(isOpen("RedUzavJoinUI"));
}

TEST_F(RaceDialogs, TheHomeButtonOpensTheStartDialogInReadyAndRedrawsWhenItCloses) {
    zirIn(true);
    auto* icon = place<Quorrel::VadEridIconWidget>("UI/Widgets/VadEridIconWidget");
    ASSERT_NE(icon, nullptr);
    icon->onBtnClick();
    auto* d = dynamic_cast<Quorrel::VadEridStartUI*>(ui().GetUIByName("VadEridStartUI"));
    ASSERT_NE(d, nullptr);
    // The button itself attached this callback when it opened the dialog; the redraw below depends
    // on it.
    ASSERT_TRUE(d->closeAction);
    ASSERT_TRUE(h->runUntil([&] { return d->canClick; }, 3.0));
    // A wrong text that only a redraw can remove. No step follows the click, so the redraw must
    // happen during the closing call.
    icon->rankText->setText("stale");
    d->onCloseBtnClick();
    EXPECT_EQ(icon->rankText->text(), "") << "redrawn";
    // The callback is dropped after it has run, so closing again cannot run it twice.
    EXPECT_FALSE(d->closeAction);
}

}  // namespace
