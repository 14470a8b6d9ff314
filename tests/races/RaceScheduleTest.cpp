/*
 * Checks which of two races, Zir Oder or Vud Udad, holds the single event slot as their time
 * windows come, overlap and pass. The flag isInVadErid carries the answer: true gives the slot to
 * Zir Oder, false to Vud Udad. Three moments are covered: the fetch of the schedule from the
 * server, the move to the next windows when one ends, and a refresh in between. The pure rules in
 * RaceSchedule are called directly, while the coordinator tests fill the saved records first and
 * then look at the records, the statuses and the requests sent.
 */
#include <optional>
#include <string>

#include "races/RaceSchedule.h"
#include "races/VadEridItemData.h"
#include "tests/races/RaceFixture.h"

namespace {

using Quorrel::GActivityStatus;
using Quorrel::RaceSchedule;
using Quorrel::RaceWindow;

constexpr const char* kRedUzavRoute = "RedUzavActivity/getMoreActivitiesInfo";
constexpr const char* kVadEridRoute = "VadEridActivity/getBothActivitiesInfo";
constexpr double kNone = 1e9;  // an instant left at the record's default

class RaceScheduleTest : public racestest::RaceTest {
  protected:
    // Offsets are seconds from now, and they are scaled to milliseconds before the cast so that
    // fractions survive: -600.5 becomes -600500.
    static std::string window(int times, double from, double to) {
        return R"({"times":)" + std::to_string(times) + R"(,"beginTime":)" +
               std::to_string(nowMs() + int64_t(from * 1000)) + R"(,"endTime":)" +
               std::to_string(nowMs() + int64_t(to * 1000)) + "}";
    }
    // The exact comparison works because kNone is passed through unchanged and never computed. A
    // default DateTime stands for something that has not happened.
    static Vastrel::DateTime instant(double s) { return s == kNone ? Vastrel::DateTime() : at(s); }
};

TEST_F(RaceScheduleTest, TheFetchChoosesTheRaceOfThePeriodAndStartsIt) {
    struct Case {
        const char* name;
        int level;
        double s0, s1;  // the first Vud Udad window, seconds from now
        int redWindows;
        double active;  // Zir Oder's activeTime
        double r0, r1;  // the window of the last Vud Udad join
        bool ok;
        bool vadEridAsked;
        bool isInVadErid;
        double k0 = -600, k1 = 1800;  // the current Zir Oder window
        bool toSettle = false;        // joined in that window, own row at 10 of 15, not settled
    };
    // In the second case Vud Udad's -300 to 1500 lies inside Zir Oder's -600 to 1800, and Zir Oder
    // was never activated, so Vud Udad wins. An activeTime of -500 falls in Zir Oder's window and
    // keeps the slot there, but a last join spanning -400 to 1000 lies in that window too and
    // gives it back to Vud Udad. A start at -600.5 still counts as inside, one at -602 does not.
    const Case cases[] = {
        {"level 50 asks only Zir Oder", 50, -300, 1500, 3, kNone, kNone, kNone, true, true, true},
        {"Vud Udad inside, Zir Oder's window not taken over", 120, -300, 1500, 3, kNone, kNone, kNone, true,
         true, false},
        {"Zir Oder's window taken over keeps the slot", 120, -300, 1500, 3, -500, kNone, kNone, true, true,
         true},
        {"unless the last join lies in that window", 120, -300, 1500, 3, -500, -400, 1000, true, true, false},
        {"half a second early still lies inside", 120, -600.5, 1500, 3, kNone, kNone, kNone, true, true,
         false},
        {"two seconds early does not", 120, -602, 1500, 3, kNone, kNone, kNone, true, true, true},
        {"Zir Oder's window has passed while Vud Udad's runs", 120, -1800, 600, 3, -1000, kNone, kNone, true,
         true, false, -3000, -600},
        {"unless its race waits to be settled", 120, -1800, 600, 3, -2900, kNone, kNone, true, true, true,
         -3000, -600, true},
        {"a schedule of two windows fails both", 120, -300, 1500, 2, kNone, kNone, kNone, false, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        server = std::make_unique<ServerStandIn>();
        std::string red = "[" + window(7, c.s0, c.s1) + "," + window(8, 3000, 5400);
        if (c.redWindows > 2) red += "," + window(9, 6600, 9000);
        server->answer(kRedUzavRoute, R"({"result":)" + red + "]}");
        server->answer(kVadEridRoute, R"({"result":{"currentActivity":)" + window(4, c.k0, c.k1) +
                                          R"(,"nextActivity":)" + window(5, 3000, 5400) + "}}");
        player().Level = c.level;
        // Both records are emptied first so that instants from the previous case cannot decide
        // this one.
        zirData() = {};
        vudData() = {};
        zirData().activeTime = instant(c.active);
        vudData().roundStartTime = instant(c.r0);
        vudData().roundEndTime = instant(c.r1);
        if (c.toSettle) {
            // -2800 falls in this case's Zir Oder window of -3000 to -600, so the race belongs to
            // the window that just passed and its reward is still open.
            zirData().raceTime = at(-2800);
            zirData().gotReward = false;
            Quorrel::VadEridItemData own;
            own.playerId = me;
            own.isSelf = true;
            own.score = 10;
            own.rank = 1;
            zirData().rankList = {own};
            zirData().score = 10;
        }
        zir().Init();
        vud().Init();
        // Starting from false makes the cases that expect true prove that the fetch set the flag.
        coordinator().isInVadErid = false;
        EXPECT_EQ(await(coordinator().C2SVadEridInfo()), c.ok);
        // At level 50 the Vud Udad route is not asked at all; the other cases use level 120.
        EXPECT_EQ(requests(kRedUzavRoute), c.level >= 100 ? 1u : 0u);
        // The Zir Oder route is asked second, so a Vud Udad schedule with too few windows stops
        // the fetch before that request goes out.
        EXPECT_EQ(requests(kVadEridRoute), c.vadEridAsked ? 1u : 0u);
        // The busy flag has to be down after a failure as well as after a success.
        EXPECT_FALSE(coordinator().isActivityNetwork);
        if (!c.ok) {
            EXPECT_EQ(zir().activity.status, GActivityStatus::None);
            EXPECT_EQ(vud().activity.status, GActivityStatus::None);
            continue;
        }
        EXPECT_EQ(coordinator().isInVadErid, c.isInVadErid);
        // The race without the slot stays at None, so the two are not on offer together. A holder
        // with an unsettled race goes to Result, otherwise to Ready.
        EXPECT_EQ(zir().activity.status, !c.isInVadErid ? GActivityStatus::None
                                         : c.toSettle   ? GActivityStatus::Result
                                                        : GActivityStatus::Ready);
        if (c.toSettle) {
            EXPECT_TRUE(zir().IsNeedToShow()) << "its result is offered";
        }
        EXPECT_EQ(vud().activity.status, c.isInVadErid ? GActivityStatus::None : GActivityStatus::Ready);
    }
}

TEST_F(RaceScheduleTest, TheSlotAfterAMoveFollowsTheWindowsThatCoverThePresent) {
    // The present is taken once and passed in, so a window that ends at now ends exactly at the
    // instant being tested.
    const auto now = Vastrel::DateTimeUtil::Now();
    const RaceWindow k{at(-600), at(1800)};
    struct Case {
        const char* name;
        RaceWindow k, s;
        bool redUzavWanted;
        std::optional<bool> holds;
    };
    // The answer has three values: true for Zir Oder, false for Vud Udad, and nullopt when no
    // window covers the present. When both cover it, Vud Udad wins if it is wanted. Ends are
    // exclusive, so a window ending at now no longer counts.
    const Case cases[] = {
        {"both run: Vud Udad's", k, {at(-300), at(1500)}, true, false},
        {"both run, Vud Udad switched off: Zir Oder's", k, {at(-300), at(1500)}, false, true},
        {"Vud Udad after Zir Oder's end", k, {at(1800), at(4200)}, true, true},
        {"Zir Oder's end is not part of its window", {at(-2400), now}, {at(-300), at(1500)}, true, false},
        {"Vud Udad's end is not part of its window",
         {at(-2400), at(-600)},
         {at(-1800), now},
         true,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RaceSchedule::HoldsAfterMove(c.k, c.s, now, c.redUzavWanted), c.holds);
    }
    EXPECT_EQ(RaceSchedule::HoldsAfterMove({at(-1800), at(-600)}, {at(-300), at(1500)}, now, true), false);
    EXPECT_EQ(RaceSchedule::HoldsAfterMove({at(-1800), at(-600)}, {at(600), at(1500)}, now, true),
              std::nullopt)
        << "neither window: a fresh schedule";
}

TEST_F(RaceScheduleTest, OneMovePerWindowEndAndAPassedNextWindowJumpsToTheOneAfter) {
    player().Level = 120;
    auto& z = zirData();
    z.startTime = at(-3000);
    z.endTime = at(-600);
    z.nStartTime = at(600);
    z.nEndTime = at(3000);
    z.nextTimes2 = 6;
    auto& v = vudData();
    v.startTime = at(-7200);
    v.endTime = at(-4800);
    v.nStartTime = at(-3600);
    v.nEndTime = at(-1200);
    v.nextTimes2 = 8;
    // The next window, -3600 to -1200, is over as well, so the move has to skip to this one, -300
    // to 2100, which does cover the present. That is why times 9 is expected below and not 8.
    v.nRoundStartTime = at(-300);
    v.nRoundEndTime = at(2100);
    v.nextRoundTimes = 9;
    coordinator().isInVadErid = true;
    coordinator().hasNextRedUzavVadErid = true;  // a move of this window end was made already
    coordinator().nextRedUzavVadEridTime().detach();
    EXPECT_EQ(z.startTime, at(-3000));
    EXPECT_EQ(v.startTime, at(-7200));

    coordinator().hasNextRedUzavVadErid = false;
    // The results are read straight after the call, without stepping the harness, so the windows
    // must have moved by the time detach returns.
    coordinator().nextRedUzavVadEridTime().detach();
    EXPECT_EQ(z.startTime, at(600));
    // The number that was second in line, nextTimes2, moves up to nextTimes together with the
    // window.
    EXPECT_EQ(z.nextTimes, 6);
    EXPECT_EQ(v.startTime, at(-300));
    EXPECT_EQ(v.endTime, at(2100));
    EXPECT_EQ(v.nextTimes, 9);
    EXPECT_FALSE(coordinator().isInVadErid) << "only Vud Udad's window covers the present";
    EXPECT_EQ(vud().activity.status, GActivityStatus::Ready);
    EXPECT_EQ(requests(kRedUzavRoute), 0u);
}

TEST_F(RaceScheduleTest, AMoveWithNeitherWindowCoveringThePresentAsksForAFreshSchedule) {
    player().Level = 120;
    zirData().endTime = at(-600);
    zirData().nStartTime = at(600);
    zirData().nEndTime = at(3000);
    vudData().endTime = at(-60);
    vudData().nStartTime = at(900);
    vudData().nEndTime = at(3000);
    // The windows moved to begin at 600 and 900 seconds from now, so nothing covers the present
    // and the saved data cannot name a holder.
    coordinator().nextRedUzavVadEridTime().detach();
    // The call was detached, so the harness has to run before the request can be counted.
    h->step(5);
    EXPECT_EQ(requests(kRedUzavRoute), 1u);
}

// The refresh takes Vud Udad's window first and Zir Oder's second, the reverse of HoldsAfterMove.
// The last argument is whether Zir Oder holds the slot now.
TEST_F(RaceScheduleTest, TheRefreshOnlyTakesTheSlotAway) {
    const RaceWindow k{at(-600), at(1800)};
    const auto inK = at(-500);
    const Vastrel::DateTime never;
    EXPECT_FALSE(RaceSchedule::HoldsOnRefresh({at(-300), at(1500)}, k, never, true));
    EXPECT_TRUE(RaceSchedule::HoldsOnRefresh({at(-300), at(1500)}, k, inK, true));
    // Vud Udad's window starts half a second after Zir Oder's ends at 1800, and the slot is given
    // up even though Zir Oder was activated in its window.
    EXPECT_FALSE(RaceSchedule::HoldsOnRefresh({at(1800.5), at(3000)}, k, inK, true))
        << "Vud Udad comes after";
    // Vud Udad's window is long over and Zir Oder's runs, yet a slot that was not held stays that
    // way; a refresh does not hand it back.
    EXPECT_FALSE(RaceSchedule::HoldsOnRefresh({at(-3000), at(-1000)}, k, inK, false));
}

}  // namespace
