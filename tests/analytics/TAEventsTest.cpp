/*
 * Drives the event tracker through level, banner, economy, tool and app events and compares the
 * recorded entries with exact expectations. The fixture puts the player at level 5 before Init;
 * startLevel prepares the running puzzle and then raises the start, and win or another end event
 * closes it. Economy entries are flattened to Gain values so that whole lists can be compared.
 * Player data, the analytics record and the log are shared state, which is why some tests clear
 * them between steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/TAEventTracker.h"
#include "engine/core/Log.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/clock/DateTime.h"
#include "foundation/tracking/TrackHelper.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::Json;
using Quorrel::LevelKind;
using Quorrel::PuzzleType;
using Quorrel::TrackHelper;

class TAEvents : public analyticstest::AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Level 5 is the baseline of the tests: a regular start of level 5 is the player's current
        // level, and 5 is also the level_id expected among the super properties.
        Quorrel::DataMng::Instance().PlayerData.Level = 5;
        tracker.Init();
    }
    // The puzzle and the TrackHelper state are set before the start event is triggered, so its
    // handler already finds the level running. DC puzzles start as the DC kind, others as Regular.
    // Without a ymd the event keeps its default date.
    void startLevel(PuzzleType type, int id, int step = 0, const char* ymd = nullptr) {
        play(type, id);
        TrackHelper::StartLevel(type == PuzzleType::DC ? LevelKind::DC : LevelKind::Regular);
        Quorrel::LevelStartTrackEvent e;
        e.Stage = 1;
        e.StartEnergy = 4;
        e.Step = step;
        if (ymd) e.YmdDate = ymd;
        e.IsToday = true;
        e.Trigger();
    }
    void win() {
        Quorrel::LevelSuccTrackEvent e;
        e.FinishEnergy = 4;
        e.Trigger();
    }

    Quorrel::TAEventTracker tracker;
};

TEST_F(TAEvents, RegularLevelSendsItsStartEntriesWithTheEnd) {
    startLevel(PuzzleType::Regular, 5);
    EXPECT_TRUE(tracked().empty()) << "a regular start waits for the end";
    win();
    const auto sent = tracked();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "level_succ");
    // The keys up to start_energy describe the start, those from duration on describe the play and
    // its end. One level_succ carries both halves, which is why the start sends nothing by itself.
    const std::vector<std::string> expectedKeys = {"level_id",
                                                   "playing_level_id",
                                                   "level_kind",
                                                   "level_md5",
                                                   "level_stage",
                                                   "dark_diff",
                                                   "start_cash",
                                                   "start_shuffle_num",
                                                   "start_hint_num",
                                                   "start_grid_num",
                                                   "start_energy",
                                                   "duration",
                                                   "shuffle_num",
                                                   "hint_num",
                                                   "grid_num",
                                                   "out_of_cell_num",
                                                   "timeout_num",
                                                   "cash_consume_amount",
                                                   "step_num",
                                                   "finish_cash",
                                                   "finish_shuffle_num",
                                                   "finish_hint_num",
                                                   "finish_grid_num",
                                                   "finish_energy",
                                                   "is_internet_reachable"};
    EXPECT_EQ(keys(sent[0].second), expectedKeys);
    EXPECT_EQ(sent[0].second["level_kind"], "Regular");
    EXPECT_EQ(sent[0].second["playing_level_id"], 5);
}

TEST_F(TAEvents, DailyLevelBeginsOnlyAtItsFirstStartOfStepOne) {
    // Three starts, one entry: the second repeats the first exactly, and the third is at step 2,
    // so neither of them sends level_begin, although the third has a new level and date.
    startLevel(PuzzleType::DC, 3, 1, "20261228");
    startLevel(PuzzleType::DC, 3, 1, "20261228");
    startLevel(PuzzleType::DC, 4, 2, "20261229");
    const auto sent = tracked();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, "level_begin");
    EXPECT_EQ(sent[0].second["level_kind"], "DC");
    EXPECT_EQ(sent[0].second["dc_ymd"], "20261228");
    EXPECT_EQ(sent[0].second["dc_step"], 1);
    EXPECT_EQ(sent[0].second["dc_is_today"], true);
}

TEST_F(TAEvents, BannerImpressionsGoWithTheNextSentLevelEnd) {
    using Vastrel::Ad::BannerRecord;
    // With the player at level 10, the win of level 4 below is a replay, while level 10 is the
    // current level and its ends are sent.
    Quorrel::DataMng::Instance().PlayerData.Level = 10;
    startLevel(PuzzleType::Regular, 4);
    // The impressions are put in after the start and before the win. As the replay's end is not
    // sent, they have to survive until the next end that is.
    banners->records =
        std::vector<BannerRecord>{{"a1", "level_1"}, {"b1", "level_2"}, {"a2", "level_1"}, {"a3", "level_1"}};
    win();
    EXPECT_TRUE(tracked().empty()) << "a replay sends no end event";

    // The failure is the first end sent since the impressions were recorded and must carry them;
    // the quit after a second start then has none left.
    startLevel(PuzzleType::Regular, 10);
    Quorrel::LevelFailOutOfCellTrackEvent fail;
    fail.Trigger();
    startLevel(PuzzleType::Regular, 10);
    Quorrel::LevelQuitTrackEvent quit;
    quit.Trigger();

    const auto sent = tracked();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "level_fail_out_of_cell");
    const Json& first = sent[0].second;
    // a1, a2 and a3 belong to level_1, so its count is 3 and the ad unit named is the last one,
    // a3. level_2 occurs once, with b1.
    EXPECT_EQ(first["level_1_num"], 3);
    EXPECT_EQ(first["level_1_ad_unit_id"], "a3");
    EXPECT_EQ(first["level_2_num"], 1);
    EXPECT_EQ(first["level_2_ad_unit_id"], "b1");
    EXPECT_EQ(sent[1].first, "level_quit");
    EXPECT_FALSE(sent[1].second.contains("level_1_num"));
}

// A flat form of one gain or spend entry, easy to list, compare and print. kind stays empty for
// coin entries, which have no such key.
struct Gain {
    std::string event, kind, type, param;
    int amount;
};

// Only kind has a fallback. type, param and the amount are read directly, so the caller must leave
// out entries without them, such as payment_succ or app_install.
std::vector<Gain> gains(const std::vector<std::pair<std::string, Json>>& sent) {
    std::vector<Gain> out;
    for (const auto& [name, p] : sent) {
        // The amount's key is built from the event name: cash_get is read from cash_get_amount,
        // item_consume from item_consume_amount.
        out.push_back({name, p.value("kind", ""), p["type"], p["param"], p[name + "_amount"].get<int>()});
    }
    return out;
}

// Comparing two vectors of Gain needs this operator; it is found through the namespace of Gain, so
// both must stay in the same one.
bool operator==(const Gain& a, const Gain& b) {
    return a.event == b.event && a.kind == b.kind && a.type == b.type && a.param == b.param &&
           a.amount == b.amount;
}
// GoogleTest finds this by name and argument type and uses it when a comparison fails. Without it
// the message would show raw bytes instead of the fields.
void PrintTo(const Gain& g, std::ostream* os) {
    *os << g.event << "/" << g.kind << "/" << g.type << "/" << g.param << "/" << g.amount;
}

TEST_F(TAEvents, EconomyEventsMapToGainsAndSpends) {
    using Quorrel::RewardedAdFrom;
    // raise is a function because each case builds an event of a different class. The expected
    // gains are compared in order.
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::vector<Gain> expected;
    };
    const std::vector<Case> cases = {
        {"daily reward with hints reports only the hints",
         [] {
             // Both coins and hints are set; once hints are present the 50 coins must not appear.
             // The next case sets the same coins alone and does expect them.
             Quorrel::DailyRewardTrackEvent e;
             e.YmdDate = "20261228";
             e.RewardCash = 50;
             e.HintNum = 2;
             e.Trigger();
         },
         {{"item_get", "Hint", "daily", "20261228", 2}}},
        {"daily reward of coins",
         [] {
             Quorrel::DailyRewardTrackEvent e;
             e.YmdDate = "20261228";
             e.RewardCash = 50;
             e.Trigger();
         },
         {{"cash_get", "", "daily", "20261228", 50}}},
        {"an all-zero loop stage still reports one coin gain",
         [] {
             // No reward amount is set, so a coin entry of 0 is the only thing expected. The
             // default AType gives coffeeLoopStage, and AType 1 in the next case gives
             // cakeLoopStage.
             Quorrel::LoopStageRewardTrackEvent e;
             e.Stage = 7;
             e.Trigger();
         },
         {{"cash_get", "", "coffeeLoopStage", "7", 0}}},
        {"a loop stage reports its non-zero parts",
         [] {
             // Here the coins are zero as well, but two items are not, so the zero coin entry is
             // left out.
             Quorrel::LoopStageRewardTrackEvent e;
             e.AType = 1;
             e.Stage = 2;
             e.HintNum = 1;
             e.ShuffleNum = 3;
             e.Trigger();
         },
         {{"item_get", "Hint", "cakeLoopStage", "2", 1}, {"item_get", "Shuffle", "cakeLoopStage", "2", 3}}},
        {"a rewarded video of no coins still reports the coins",
         [] {
             // Unlike the loop stage above, the zero coin entry stays even though an item follows
             // it.
             Quorrel::RewardedAdRewardTrackEvent e;
             e.From = RewardedAdFrom::DailyRewardDouble;
             e.GridNum = 1;
             e.Trigger();
         },
         {{"cash_get", "", "rewardedAd", "DailyRewardDouble", 0},
          {"item_get", "Grid", "rewardedAd", "DailyRewardDouble", 1}}},
        {"rank rewards in coin, hint, grid, shuffle order",
         [] {
             // Shuffle is assigned before grid but expected after it, so the order comes from the
             // tracker and not from the event. The unset hints give no entry.
             Quorrel::RankRewardTrackEvent e;
             e.Rank = 2;
             e.RewardCash = 100;
             e.ShuffleNum = 1;
             e.GridNum = 1;
             e.Trigger();
         },
         {{"cash_get", "", "rank", "2", 100},
          {"item_get", "Grid", "rank", "2", 1},
          {"item_get", "Shuffle", "rank", "2", 1}}},
        {"a continue is spent coins",
         [] {
             Quorrel::OutOfCellContinueTrackEvent e;
             e.CostCash = 90;
             e.Trigger();
         },
         {{"cash_consume", "", "outOfCellContinue", "regular", 90}}},
        {"a purchase reports its parts",
         [] {
             Quorrel::IAPBuySuccTrackEvent e;
             e.Name = "coins_1";
             e.RewardCash = 600;
             e.GridNum = 2;
             e.Trigger();
         },
         {{"cash_get", "", "iap", "coins_1", 600}, {"item_get", "Grid", "iap", "coins_1", 2}}},
        {"the update reward names the app version",
         [] {
             // The param is the version as text, "9"; the super properties carry the same version
             // as the number 9.
             Quorrel::UpdateVersionRewardTrackEvent e;
             e.RewardCash = 30;
             e.Trigger();
         },
         {{"cash_get", "", "updateVersion", "9", 30}}},
    };
    for (const auto& c : cases) {
        // The cases share one tracker and one record, so what an earlier case sent must go before
        // the next is raised.
        sdk::AnalyticsRecord::clear();
        c.raise();
        auto sent = tracked();
        // A purchase also sends payment_succ, which has no type or param for gains() to read.
        std::erase_if(sent, [](const auto& s) { return s.first == "payment_succ"; });
        EXPECT_EQ(gains(sent), c.expected) << c.name;
    }
}

TEST_F(TAEvents, ToolUseReportsOnlyWhileAPuzzleRuns) {
    // The cost is set for both kinds of use, so the second expectation below also shows that it is
    // ignored when no cash is used.
    auto use = [](bool cash) {
        Quorrel::HintTrackEvent e;
        e.IsUseCash = cash;
        e.CostCash = 40;
        e.Trigger();
    };
    use(true);
    EXPECT_TRUE(tracked().empty());
    // The first use came before a puzzle was running and left nothing. From here the same event
    // reports 40 coins spent, and the use without cash reports one Hint consumed.
    play(PuzzleType::DC, 2);
    use(true);
    use(false);
    EXPECT_EQ(gains(tracked()), (std::vector<Gain>{{"cash_consume", "", "hint", "dc", 40},
                                                   {"item_consume", "Hint", "hint", "dc", 1}}));
}

TEST_F(TAEvents, FirstRunSendsTheInstallThenTheStartingWalletAlsoAtZero) {
    Quorrel::PlayerInitTrackEvent e;
    e.RewardCash = 300;
    e.HintNum = 2;
    e.Trigger();
    const auto sent = tracked();
    // One install and four wallet entries: coins, hints, grids and shuffles.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].first, "app_install");
    EXPECT_EQ(keys(sent[0].second), (std::vector<std::string>{"version", "level_id"}))
        << "only the super properties";
    // The install is skipped because it has no type or param. Grid and shuffle were never set on
    // the event and still appear with 0, unlike the zero parts of a loop stage or rank reward.
    EXPECT_EQ(gains({sent.begin() + 1, sent.end()}),
              (std::vector<Gain>{{"cash_get", "", "init", "", 300},
                                 {"item_get", "Hint", "init", "", 2},
                                 {"item_get", "Grid", "init", "", 0},
                                 {"item_get", "Shuffle", "init", "", 0}}));
    EXPECT_TRUE(product->autoTrackAppEnd);
}

TEST_F(TAEvents, SuperPropertiesAreSetOnceAndFollowOnlyAChangedOrganicFlag) {
    deliverRemote(R"({"ABTest0Group": "G0", "ABTest2Group": "G2"})");
    // Counts how often the dynamic super properties were registered with the product SDK; each
    // comparison adds 1 or 0 to the sum.
    auto providers = [] {
        int n = 0;
        for (const auto& c : sdk::AnalyticsRecord::callsOf("product"))
            n += c.call == "setDynamicSuperProperties";
        return n;
    };
    Quorrel::AppOpenTrackEvent open;
    open.Trigger();
    Quorrel::AppOpenTrackEvent again;
    again.Trigger();
    // Two app openings, one registration: the second must not register again.
    EXPECT_EQ(providers(), 1);
    Quorrel::RemoteConfigFetchDoneTrackEvent done;
    done.Trigger();
    EXPECT_EQ(providers(), 1) << "an unchanged organic flag changes nothing";

    // The organic flag and a test group change together, but the registration is expected only
    // once the fetch-done event is raised.
    Quorrel::DataMng::Instance().OtherData.IsOrganic = false;
    deliverRemote(R"({"ABTest0Group": "G0", "ABTest2Group": "G2b"})");
    Quorrel::RemoteConfigFetchDoneTrackEvent changed;
    changed.Trigger();
    EXPECT_EQ(providers(), 2);

    // Super properties show up only on a sent entry, so a chapter reward is raised to carry them.
    Quorrel::ChapterRewardTrackEvent chapter;
    chapter.Chapter = 1;
    chapter.Trigger();
    const auto sent = tracked();
    // Neither the openings nor the fetch-done events left an entry of their own in tracked().
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second["version"], 9);
    // The array holds the group values in key order, with the newly delivered G2b in place of G2.
    // ABTest1Group was never delivered and leaves no gap.
    EXPECT_EQ(sent[0].second["abtests"], Json::array({"G0", "G2b"}));
    EXPECT_EQ(sent[0].second["level_id"], 5);
}

TEST_F(TAEvents, HandlerGivenAnotherClassLogsAndSendsNothing) {
    engine::Log::clearMemory();
    for (const char* type : {"ChapterReward", "LevelStart", "IAPBuySucc"}) {
        // A plain base event under a name whose handler expects a derived class: it reaches the
        // handler by name, and the handler has to notice the wrong class before it reads any
        // fields.
        Vastrel::Track::TrackEvent wrong(type);
        Vastrel::Track::TrackEventMng::Instance().DispatchEvent(wrong);
    }
    EXPECT_TRUE(tracked().empty());
    std::vector<std::string> errors;
    // Picks out the handlers' own errors, so unrelated log lines cannot break the exact
    // comparison.
    for (const auto& line : engine::Log::memory())
        if (line.message.find("Error Type:") != std::string::npos) errors.push_back(line.message);
    EXPECT_EQ(errors, (std::vector<std::string>{"onChapterReward Error Type:ChapterReward",
                                                "OnLevelStart Error Type:LevelStart",
                                                "onIAPBuySucc Error Type:IAPBuySucc"}));
}

}  // namespace
