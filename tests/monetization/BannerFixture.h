#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "foundation/analytics/TrackEventMng.h"
#include "monetization/AdMob.h"
#include "monetization/AdMobBannerMng.h"
#include "sdk/ads/BannerAdSimulation.h"
#include "tests/support/GameTestReset.h"

namespace bannertest {

using Answer = sdk::BannerAdSimulation::Answer;

inline const std::string A = "ca-app-pub-0000000000000009/1";
inline const std::string B = "ca-app-pub-0000000000000009/2";
inline const std::string C = "ca-app-pub-0000000000000009/3";

/// An engine with no scene, a fresh local banner SDK and a banner layer of its own over units
/// A, B, C; the "BannerAd" events are kept as "<unit> <tier>".
class BannerTest : public ::testing::Test {
  public:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.scene = ""});
        sim = sdk::BannerAdSimulation::install();
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "BannerAd", Vastrel::Track::TrackListener::keyed(this, "banner-spy", [this](auto& e) {
                const auto json = e.ToJson();
                events.push_back(json["AdUnitId"].template get<std::string>() + " " +
                                 json["LevelName"].template get<std::string>());
            }));
    }
    void TearDown() override {
        layer.reset();
        sim.reset();
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }
    /// The layer started for banners over `units`.
    void start(std::vector<std::string> units = {A, B, C}) {
        Vastrel::Ad::AdMobConfig config;
        config.BannerUnitIds = std::move(units);
        layer = std::make_unique<Vastrel::Ad::AdMob>(config);
        layer->Init(true, false, false, "p1");
    }
    Vastrel::Ad::AdMobBannerMng& mng() { return *layer->bannerMng; }
    std::shared_ptr<Vastrel::Ad::AdMobBanner> unit(const std::string& id) {
        for (auto& u : mng().ads)
            if (u->adUnitId == id) return u;
        return nullptr;
    }
    bool available(const std::string& id) {
        auto u = unit(id);
        return u && u->IsAvailable();
    }
    bool settled(const std::vector<std::string>& ids) {
        for (const auto& id : ids) {
            auto u = unit(id);
            if (!u || u->status == Vastrel::Ad::AdMobBanner::Status::Loading || !u->bannerView) return false;
        }
        return true;
    }
    /// The units whose view is on screen (visible at the bottom), joined by spaces.
    std::string onScreen() const {
        std::string out;
        for (const auto& v : sim->views())
            if (!v.destroyed && v.visible && v.bottom) out += (out.empty() ? "" : " ") + v.unitId;
        return out;
    }
    /// The tiers of the records not yet fetched, in order.
    std::vector<std::string> records() {
        std::vector<std::string> out;
        for (const auto& r : mng().FetchCurRecords()) out.push_back(r.LevelName);
        return out;
    }

    std::unique_ptr<engine::testing::Harness> h;
    std::shared_ptr<sdk::BannerAdSimulation> sim;
    std::unique_ptr<Vastrel::Ad::AdMob> layer;
    std::vector<std::string> events;
};

}  // namespace bannertest
