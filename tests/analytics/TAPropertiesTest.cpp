/*
 * Checks the user profile, the purchase summary and the install attribution sent to the product
 * analytics, and the cross-promotion entries reported beside them. Events are triggered and the
 * recorded SDK calls compared by name, order and properties. A conversion first saves a flag, then
 * waits for the identity that an app opening sets, so the tests advance the harness to let that
 * wait run. The saved flag keeps a later run from sending again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/TAPropertyTracker.h"
#include "engine/core/Log.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/CrossPromotionTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/clock/DateTime.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "online/CrossPromotion.h"
#include "sdk/ads/MediationSdk.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::Json;
using Quorrel::TAPropertyTracker;
using Strings = std::vector<std::string>;

class TAProperties : public analyticstest::AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        auto& player = Quorrel::DataMng::Instance().PlayerData;
        // Dates that were never set are dropped from the profile, so without this
        // first_game_start_time would be missing from the expected keys.
        player.FirstAccessTime = Vastrel::DateTime(2026, 3, 1);
        Quorrel::TAHelp::Data().CountryCode = "DE";
        // Some tests count exact numbers of log lines, so what was logged before them has to go.
        engine::Log::clearMemory();
    }
    void TearDown() override {
        // A conversion still waiting for the identity must not outlive its tracker.
        tracker.isSetTAId = true;
        // Gives a released conversion time to finish while the tracker and the harness still
        // exist; the base teardown therefore comes afterwards.
        harness->step(2);
        AnalyticsTest::TearDown();
    }

    static std::vector<sdk::AnalyticsCall> productCalls() { return sdk::AnalyticsRecord::callsOf("product"); }
    // Call names in the order they were recorded, so a test can check the sequence as well as the
    // set.
    static Strings callNames() {
        Strings out;
        for (const auto& c : productCalls()) out.push_back(c.call);
        return out;
    }
    static void convert(const std::string& data) {
        Quorrel::ConversionDataTrackEvent e;
        e.Data = data;
        e.Trigger();
    }
    /// The record as the next process start reads it.
    static TAPropertyTracker::TAPropertyLocalData savedFlag() {
        TAPropertyTracker::TAPropertyLocalData saved;
        Quorrel::DataMng::Load(saved);
        return saved;
    }

    // Tests call Init themselves, since some change switches or data first.
    TAPropertyTracker tracker;
};

// The keys shared by the install and the app start profile, in sending order. A payer would also
// have first_pay_time and last_buy_time.
const Strings kProfileOfANonPayer = {"user_id",
                                     "first_game_start_time",
                                     "total_pay_amount",
                                     "total_pay_num",
                                     "single_highest_buy",
                                     "is_remove_ad",
                                     "is_rated",
                                     "is_notification",
                                     "total_interstitial_ad_num",
                                     "total_rewarded_ad_num",
                                     "total_shuffle_num",
                                     "total_hint_num",
                                     "total_grid_num",
                                     "total_out_of_cell_fail_num",
                                     "total_timeout_fail_num",
                                     "total_out_of_cell_continue_num",
                                     "total_timeout_continue_num",
                                     "total_refill_energy_num",
                                     "level_id",
                                     "cash",
                                     "shuffle_num",
                                     "hint_num",
                                     "grid_num",
                                     "country_code",
                                     "channel",
                                     "platform",
                                     "is_debug",
                                     "app",
                                     "is_advertiser_id"};

// head is taken by value, so the shared list stays untouched and each caller gets its own extended
// copy.
Strings prefixed(Strings head, const Strings& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST_F(TAProperties, FirstRunSetsTheProfileTwiceUnderThePlayersServerId) {
    auto& data = Quorrel::DataMng::Instance();
    // Hints and grids get different counts, so a mix-up of the two would show.
    data.StatData.HintNum = 7;
    data.StatData.GridNum = 2;
    tracker.Init();
    // The install comes before the opening, as on a first run. Each of them sends an identify and
    // then a userSet, which makes the four calls below.
    Quorrel::PlayerInitTrackEvent().Trigger();
    Quorrel::AppOpenTrackEvent().Trigger();

    const std::string id = data.PlayerData.Id();
    EXPECT_EQ(callNames(), (Strings{"identify", "userSet", "identify", "userSet"}));
    const auto calls = productCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].args["distinctId"], id);
    EXPECT_EQ(calls[2].args["distinctId"], id);
    EXPECT_EQ(sdk::IProductAnalytics::current().distinctId(), id);

    // A non-payer has no pay times: the never-set dates are dropped.
    const Json& install = calls[1].args["properties"];
    EXPECT_EQ(keys(install), prefixed({"install_version"}, kProfileOfANonPayer));
    EXPECT_EQ(install["install_version"], Vastrel::AppConfig::Version);
    EXPECT_EQ(install["total_hint_num"], 7) << "the lifetime hints, not the grids";
    EXPECT_EQ(install["total_grid_num"], 2);
    EXPECT_EQ(install["country_code"], "DE");
    EXPECT_EQ(install["channel"], "GP");
    EXPECT_EQ(install["platform"], "Android");
    EXPECT_EQ(install["app"], "Quorrel");
    EXPECT_EQ(install["is_advertiser_id"], sdk::MediationSdk::current().advertiserId());

    // The app start puts version and last_game_start_time where the install had install_version;
    // the rest of the keys are the same.
    const Json& start = calls[3].args["properties"];
    EXPECT_EQ(keys(start), prefixed({"version", "last_game_start_time"}, kProfileOfANonPayer));
    // The opening has set the identity, which is the flag a conversion waits for.
    EXPECT_TRUE(tracker.isSetTAId);
}

TEST_F(TAProperties, APurchaseSendsThePaySummaryTheStatisticsCounted) {
    // The event itself carries only the price of 4.99. The totals expected below, 6.98 over 2
    // payments, can come only from these statistics.
    auto& stat = Quorrel::DataMng::Instance().StatData;
    stat.FirstPayTime = Vastrel::DateTime(2026, 3, 2);
    stat.LastBoughtTime = Vastrel::DateTime(2026, 3, 4);
    stat.Dollar = 6.98f;
    stat.PayNum = 2;
    stat.SingleHighestDollar = 4.99f;
    tracker.Init();
    Quorrel::IAPBuySuccTrackEvent buy;
    buy.Price = 4.99f;
    buy.Trigger();

    const auto calls = productCalls();
    // A purchase updates the profile with a single userSet and does not identify again.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].call, "userSet");
    const Json& props = calls[0].args["properties"];
    EXPECT_EQ(keys(props), (Strings{"first_pay_time", "total_pay_amount", "last_buy_time", "total_pay_num",
                                    "single_highest_buy"}));
    EXPECT_EQ(props["first_pay_time"], stat.FirstPayTime.ToRoundTripString());
    EXPECT_FLOAT_EQ(props["total_pay_amount"].get<float>(), 6.98f);
    EXPECT_EQ(props["total_pay_num"], 2);
}

TEST_F(TAProperties, TheProductSwitchOffSubscribesNothing) {
    // The switch is off only during Init and back on before the events are raised, so the silence
    // below shows that nothing was subscribed, not that sending was blocked.
    Vastrel::AppConfig::TAIsLog = false;
    tracker.Init();
    Vastrel::AppConfig::TAIsLog = true;
    Quorrel::AppOpenTrackEvent().Trigger();
    convert(R"({"af_status":"Organic"})");
    harness->step(2);
    EXPECT_TRUE(productCalls().empty());
    // The conversion was not marked as logged either, so it is not used up while the switch is
    // off.
    EXPECT_FALSE(savedFlag().IsLogConversionData);
}

TEST_F(TAProperties, ConversionEntriesAreReadOrTheTextIsRefused) {
    // organic defaults to true because only a status of "Non-organic" is expected to give false; a
    // text without a status, such as {}, counts as organic.
    struct Row {
        const char* data;
        Strings keys;  // empty: the text is refused
        bool organic = true;
    };
    // Entries expected for each accepted text, whatever it contains. The optional ones follow, and
    // is_debug closes the list.
    const Strings head = {"channel", "platform", "af_conversion_data", "af_is_organic"};
    // Accepted rows mix types: a cost given as "250" or 12.5, a flag as true or "True", a source
    // given as 7, and a null that is dropped. Refused are broken JSON, an array at the top, an
    // empty text, a cost that is no number, 1e300, which is beyond the range of a float, and an
    // array where a flag belongs.
    const Row rows[] = {
        {R"({"af_status":"Non-organic","media_source":"net","campaign":"spring","cost_cents_USD":"250",)"
         R"("is_first_launch":true,"is_fb":false})",
         prefixed(head, {"af_media_source", "af_campaign", "af_cost_cents_USD", "af_is_first_launch",
                         "af_is_fb", "is_debug"}),
         false},
        {R"({"af_status":"Organic","is_first_launch":"True"})",
         prefixed(head, {"af_is_first_launch", "is_debug"})},
        {R"({"media_source":7,"cost_cents_USD":12.5,"is_fb":null})",
         prefixed(head, {"af_media_source", "af_cost_cents_USD", "is_debug"})},
        {R"({})", prefixed(head, {"is_debug"})},
        {"{\"af_status\":", {}},
        {"[1,2]", {}},
        {"", {}},
        {R"({"cost_cents_USD":"cheap"})", {}},
        {R"({"cost_cents_USD":1e300})", {}},
        {R"({"is_fb":[1]})", {}},
    };
    for (const Row& row : rows) {
        // Names the text of the current row in a failure message, since the rows share the same
        // checks.
        SCOPED_TRACE(row.data);
        if (row.keys.empty()) {
            EXPECT_THROW(TAPropertyTracker::GetConversionProperties(row.data), Quorrel::ConversionDataError);
            continue;
        }
        // The facade drops the nulls before sending; the keys are compared as sent.
        const Json sent = Quorrel::TAHelp::Filter(TAPropertyTracker::GetConversionProperties(row.data));
        EXPECT_EQ(keys(sent), row.keys);
        // The original text travels along unchanged beside the values read from it.
        EXPECT_EQ(sent["af_conversion_data"], row.data);
        EXPECT_EQ(sent["af_is_organic"], row.organic);
    }
    // The loop compares keys; the converted values are checked here: the text "250" becomes the
    // number 250, and further down the number 7 becomes the text "7".
    const Json first = TAPropertyTracker::GetConversionProperties(rows[0].data);
    EXPECT_EQ(first["af_media_source"], "net");
    EXPECT_FLOAT_EQ(first["af_cost_cents_USD"].get<float>(), 250.0f);
    EXPECT_EQ(first["af_is_first_launch"], true);
    EXPECT_EQ(first["af_is_fb"], false);
    EXPECT_EQ(TAPropertyTracker::GetConversionProperties(rows[2].data)["af_media_source"], "7");

    // The text ends at a NUL byte; what follows it, no UTF-8 here, is neither read nor carried.
    const std::string cut("{\"af_status\":\"Non-organic\"}\0\xff\xfe", 30);
    const Json props = TAPropertyTracker::GetConversionProperties(cut);
    EXPECT_EQ(props["af_conversion_data"], R"({"af_status":"Non-organic"})");
    EXPECT_EQ(props["af_is_organic"], false);
    // Writing the JSON out is the step at which stray bytes that are no UTF-8 would cause an
    // error.
    EXPECT_NO_THROW((void)props.dump()) << "the properties can be sent";
}

TEST_F(TAProperties, ConversionWaitsForTheIdentityAndIsSentOncePerInstallation) {
    tracker.Init();
    convert(R"({"af_status":"Organic"})");
    // The conversion stays waiting through these steps, as no opening has set the identity yet.
    harness->step(3);
    EXPECT_TRUE(productCalls().empty()) << "no identity yet";
    EXPECT_TRUE(savedFlag().IsLogConversionData) << "saved before anything is sent";

    // Sets the identity and so releases the waiting conversion. It goes out as userSetOnce, after
    // the identify and userSet of the opening itself.
    Quorrel::AppOpenTrackEvent().Trigger();
    harness->step(2);
    EXPECT_EQ(callNames(), (Strings{"identify", "userSet", "userSetOnce"}));
    EXPECT_EQ(productCalls().back().args["properties"]["af_is_organic"], true);

    // Empties the record, so that anything found after the second conversion must come from that
    // conversion.
    sdk::AnalyticsRecord::clear();
    convert(R"({"af_status":"Non-organic"})");
    harness->step(2);
    EXPECT_TRUE(productCalls().empty()) << "a second conversion in the same run";

    // Stands in for a new process: the first tracker stops listening, and the second knows about
    // the earlier conversion only from the saved record.
    Vastrel::Track::TrackEventMng::Instance().RemoveAllEventListener();
    TAPropertyTracker nextRun;
    nextRun.Init();
    // With the identity set by hand, the saved flag is the only thing left that can hold this
    // conversion back.
    nextRun.isSetTAId = true;
    convert(R"({"af_status":"Non-organic"})");
    harness->step(2);
    EXPECT_TRUE(productCalls().empty()) << "a conversion in a later run";
}

TEST_F(TAProperties, ABadConversionTextIsLoggedAndEndsQuietlyWithTheFlagSaved) {
    tracker.Init();
    // The opening sets the identity first, so the missing call below cannot be put down to a
    // conversion that is still waiting. Its own calls are then cleared.
    Quorrel::AppOpenTrackEvent().Trigger();
    sdk::AnalyticsRecord::clear();
    // GetConversionProperties throws ConversionDataError for such a text; the error must end in
    // the log and not reach the code that raised the event.
    EXPECT_NO_THROW(convert("{\"af_status\":"));
    harness->step(3);
    EXPECT_TRUE(productCalls().empty());
    EXPECT_EQ(engine::Log::count("OnConversionData Error Data:", engine::LogLevel::Error), 1u);
    EXPECT_TRUE(savedFlag().IsLogConversionData) << "that installation's attribution is lost";
}

TEST_F(TAProperties, HandlersGivenAnotherClassLogAndSendNothing) {
    tracker.Init();
    // The two cross-promotion handlers are subscribed here and not by the tracker's Init.
    Quorrel::CrossPromotion::Instance().Init({});
    // Each event bears the name a handler listens for but is of another class, so it arrives there
    // and must be refused with one logged error.
    Quorrel::CloudSyncTrackEvent("ConversionData").Trigger();
    Vastrel::PromotionTrackEvent("CrossPromotionClearClick").Trigger();
    Vastrel::PromotionTrackEvent("CrossPromotionClearImpression").Trigger();
    harness->step(2);
    EXPECT_TRUE(productCalls().empty());
    EXPECT_EQ(engine::Log::count("OnConversionData Error Type:ConversionData", engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::Log::count("OnCrossPromotionClearClick Error Type:", engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::Log::count("OnCrossPromotionClearImpression Error Type:", engine::LogLevel::Error), 1u);
    // The instance is a singleton and outlives the test, so its state is reset for the tests that
    // follow.
    Quorrel::CrossPromotion::ResetForTest();
}

TEST_F(TAProperties, CrossPromotionIsReportedWithTheProductSwitchOff) {
    // Off during both Init calls and on again before the events: the entries below show that
    // cross-promotion subscribes regardless of the product switch.
    Vastrel::AppConfig::TAIsLog = false;
    Quorrel::CrossPromotion::Instance().Init({});
    Quorrel::CrossPromotion::Instance().Init({});  // a second start adds no second report
    Vastrel::AppConfig::TAIsLog = true;

    Vastrel::CrossPromotionMainImpressionTrackEvent shown;
    shown.AppName = "Maple";
    shown.AdName = "maple_main";
    shown.Trigger();
    Vastrel::CrossPromotionMainClickTrackEvent click;
    click.AppName = "Maple";
    click.Trigger();  // no creative name: the entry is dropped
    Vastrel::CrossPromotionClearImpressionTrackEvent row;
    // One impression covers several apps; AppNames and AdNames are parallel lists, so "Birch"
    // belongs to "b1".
    row.AppNames = Strings{"Maple", "Birch"};
    row.AdNames = Strings{"m1", "b1"};
    row.Trigger();
    Vastrel::CrossPromotionClearClickTrackEvent clearClick;
    clearClick.AppName = "Birch";
    clearClick.AdName = "b1";
    clearClick.AdPos = 1;
    clearClick.Trigger();

    // The lists of the clear impression are expected as JSON text inside a string, not as arrays.
    // Comparing the whole record also shows any entry reported twice.
    const std::vector<std::pair<std::string, Json>> expected = {
        {"ad_cp_main_impression", {{"app", "Maple"}, {"ad_name", "maple_main"}}},
        {"ad_cp_main_click", {{"app", "Maple"}}},
        {"ad_cp_clear_impression", {{"apps", R"(["Maple","Birch"])"}, {"ad_names", R"(["m1","b1"])"}}},
        {"ad_cp_clear_click", {{"app", "Birch"}, {"ad_name", "b1"}, {"ad_pos", 1}}},
    };
    EXPECT_EQ(tracked(), expected);
    Quorrel::CrossPromotion::ResetForTest();
}

}  // namespace
