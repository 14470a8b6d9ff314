/*
 * Two layered gtest fixtures that swap the analytics services for recorders and read the calls
 * back from one shared record. The base one puts in an ad back-end that yields only given banner
 * records and can deliver remote values through a file; the second adds the mobile-analytics and
 * crash-key services. Set-up runs base first and tear-down runs base last, so the globals changed
 * by a fixture are put back before the layer beneath it goes.
 */
#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/FirebaseSDK.h"
#include "analytics/TAEventTracker.h"
#include "analytics/TAHelp.h"
#include "foundation/core/Util.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/AdMng.h"
#include "sdk/analytics/AnalyticsRecord.h"
#include "sdk/analytics/MobileAnalytics.h"
#include "sdk/analytics/ProductAnalytics.h"
#include "sdk/remoteconfig/RemoteConfigSimulation.h"
#include "tests/foundation/StatsFixture.h"

namespace analyticstest {

using Json = nlohmann::ordered_json;

/// An ad back-end that only hands out the banner impressions a test gives it.
class BannerRecordsAd : public Vastrel::Ad::IAdInterface {
  public:
    void Init(bool, bool, bool, std::string) override {}
    bool IsInit() override { return true; }
    void ShowBanner() override {}
    void HideBanner() override {}
    engine::Task<bool> ShowInterstitial() override { co_return false; }
    engine::Task<bool> ShowRewarded() override { co_return false; }
    bool IsRewardedAvailable() override { return false; }
    bool IsHighValueRewardedAvailable() override { return false; }
    std::optional<std::vector<Vastrel::Ad::BannerRecord>> FetchAndResetRecords() override {
        // The optional stays engaged, so a fetch after the first gives an empty list and not
        // nullopt unless a test sets that.
        auto out = std::move(records);
        records = std::vector<Vastrel::Ad::BannerRecord>{};
        return out;
    }
    std::optional<std::vector<Vastrel::Ad::BannerRecord>> records = std::vector<Vastrel::Ad::BannerRecord>{};
};

/// The statistics fixture with the level statistics listening, a fresh product-analytics
/// recorder and an empty call record.
class AnalyticsTest : public testrecords::StatsTest {
  protected:
    void SetUp() override {
        StatsTest::SetUp();
        Quorrel::TAHelp::ResetForTest();
        Quorrel::LogicMng::Instance().LevelStatLogic.Init();
        product = sdk::ProductAnalyticsRecorder::install();
        auto ad = std::make_unique<BannerRecordsAd>();
        // Taken while the unique_ptr still holds the object; after the move AdMng has it, so the
        // pointer is good only as long as AdMng keeps it.
        banners = ad.get();
        Vastrel::Ad::AdMng::Instance().ad = std::move(ad);
        // Comes last, so calls recorded by the set-up above do not count in a test.
        sdk::AnalyticsRecord::clear();
    }
    void TearDown() override {
        Vastrel::Ad::AdMng::ResetForTest();
        sdk::IProductAnalytics::setCurrent(nullptr);
        sdk::AnalyticsRecord::clear();
        Quorrel::TAHelp::ResetForTest();
        StatsTest::TearDown();
    }

    /// The tracked events as {event, properties}, the other calls left out.
    static std::vector<std::pair<std::string, Json>> tracked() {
        std::vector<std::pair<std::string, Json>> out;
        for (const auto& c : sdk::AnalyticsRecord::callsOf("product"))
            if (c.call == "track") out.emplace_back(c.args["event"], c.args["properties"]);
        return out;
    }
    static std::vector<std::string> trackedNames() {
        std::vector<std::string> out;
        for (const auto& [name, props] : tracked()) out.push_back(name);
        return out;
    }
    // ordered_json keeps insertion order, so a test can check the order in which properties were
    // written.
    static std::vector<std::string> keys(const Json& props) {
        std::vector<std::string> out;
        for (const auto& [key, value] : props.items()) out.push_back(key);
        return out;
    }

    /// Delivers `json` as the remote values, as a start's fetch does.
    void deliverRemote(const std::string& json) {
        Quorrel::RemoteConfigClient::ResetForTest();
        sdk::RemoteConfig::setCurrent(std::make_shared<sdk::RemoteConfigSimulation>());
        // The temporary stream closes at the end of this statement, which puts the text on disk
        // before Fetch() runs.
        std::ofstream(file(sdk::RemoteConfigSimulation::FileName)) << json;
        Quorrel::RemoteConfigClient::Init();
        auto fetch = Quorrel::RemoteConfigClient::Fetch();
        harness->step(3);
        // A failed assert leaves only this helper; the calling test runs on.
        ASSERT_TRUE(fetch.done());
    }

    std::shared_ptr<sdk::ProductAnalyticsRecorder> product;
    BannerRecordsAd* banners = nullptr;
};

/// The analytics fixture with fresh mobile-analytics and crash-key recorders and the service
/// wrapper not started.
class MobileAnalyticsTest : public AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        mobile = sdk::MobileAnalyticsRecorder::install();
        sdk::CrashKeysRecorder::install();
        // The wrapper is a singleton, so a status left by an earlier test would otherwise carry
        // over.
        Quorrel::FirebaseSDK::Instance().status = Quorrel::FirebaseSDK::InitStatus::Fail;
    }
    void TearDown() override {
        Vastrel::Util::EditorIapProvider.reset();
        sdk::IMobileAnalytics::setCurrent(nullptr);
        sdk::ICrashKeys::setCurrent(nullptr);
        Quorrel::FirebaseSDK::Instance().status = Quorrel::FirebaseSDK::InitStatus::Fail;
        AnalyticsTest::TearDown();
    }
    /// "name=value" of the user properties set, in order.
    static std::vector<std::string> userProperties() {
        std::vector<std::string> out;
        // Reading both fields as strings throws on another JSON type, so numbers and flags must
        // reach the recorder already as text.
        for (const auto& c : sdk::AnalyticsRecord::callsOf("mobile"))
            if (c.call == "setUserProperty")
                out.push_back(c.args["name"].get<std::string>() + "=" + c.args["value"].get<std::string>());
        return out;
    }

    std::shared_ptr<sdk::MobileAnalyticsRecorder> mobile;
};

}  // namespace analyticstest
