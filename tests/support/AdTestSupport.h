#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackPayloadEnums.h"
#include "foundation/config/RemoteConfigClient.h"
#include "monetization/AdMng.h"
#include "sdk/ads/MediationSimulation.h"
#include "sdk/remoteconfig/RemoteConfigSimulation.h"

namespace adtest {

using Outcome = sdk::MediationSimulation::Outcome;

/// The name of an interstitial moment, as the tests write it.
inline std::string name(Quorrel::InterstitialAdFrom from) {
    switch (from) {
        case Quorrel::InterstitialAdFrom::LevelSucc:
            return "LevelSucc";
        case Quorrel::InterstitialAdFrom::LevelFailOutOfCell:
            return "LevelFailOutOfCell";
        case Quorrel::InterstitialAdFrom::LevelQuit:
            return "LevelQuit";
        case Quorrel::InterstitialAdFrom::InLevel:
            return "InLevel";
    }
    return "?";
}

inline std::string nameOfNumber(int from) {
    return name(static_cast<Quorrel::InterstitialAdFrom>(from));
}

/// A fresh local mediation SDK whose shows end as `outcome` without a panel, and the ad
/// manager's back-end over it, as the start sequence makes it.
inline std::shared_ptr<sdk::MediationSimulation> installAds(
    std::optional<Outcome> outcome = Outcome::Complete) {
    auto ads = sdk::MediationSimulation::install();
    ads->control.outcome = outcome;
    Vastrel::Ad::AdMng::Instance().Init("test-player", {}, {});
    return ads;
}

/// A remote-configuration service that has delivered `values`, as a finished fetch leaves it.
class DeliveredRemote : public sdk::RemoteConfigSimulation {
  public:
    void deliver(const nlohmann::json& values) { complete({sdk::ConfigOrigin::Remote, values, "test"}); }
};

inline void deliverRemote(const nlohmann::json& values) {
    auto service = std::make_shared<DeliveredRemote>();
    sdk::RemoteConfig::setCurrent(service);
    service->deliver(values);
    Quorrel::RemoteConfigClient::IsFetchValueOK = true;
}

/// How often the game made this call of the SDK.
inline int count(const sdk::MediationSimulation& ads, const std::string& call) {
    return static_cast<int>(std::count(ads.calls.begin(), ads.calls.end(), call));
}

/// The interstitial requests the ad rules answered, by moment, in order, from the
/// "InterstitialAd" events (one per request, shown or refused).
class InterstitialSpy {
  public:
    void attach() {
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "InterstitialAd", Vastrel::Track::TrackListener::keyed(this, "interstitial-spy", [this](auto& e) {
                const auto json = e.ToJson();
                requests.push_back(nameOfNumber(json["From"].template get<int>()));
                shown.push_back(json["IsShow"].template get<bool>());
            }));
    }
    std::vector<std::string> requests;
    std::vector<bool> shown;
};

}  // namespace adtest
