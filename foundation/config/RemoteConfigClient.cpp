/*
 * Runs a remote-configuration fetch from request to completion and keeps the two flags that the
 * typed reads and the waiting code depend on. Fetch sends the player and installation attributes,
 * then waits until ApplyRemoteSettings reports completion or the time limit passes. One flag says
 * that the latest fetch ended, the other that usable values have arrived at some point. Init
 * clears both, and the second flag then survives later fetches that bring nothing.
 */
#include "foundation/config/RemoteConfigClient.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace Quorrel {
namespace {

using Vastrel::Data::JsonMapper;

// The service the completion handler is subscribed to; a replaced service gets it anew.
const sdk::RemoteConfig* subscribedService = nullptr;

// Fetch may come here several times before values arrive; comparing the address keeps the handler
// from being added twice to the same service.
void subscribeOnce(sdk::RemoteConfig& service) {
    if (subscribedService == &service) return;
    service.fetchCompleted.add(&RemoteConfigClient::ApplyRemoteSettings);
    subscribedService = &service;
}

template <class T>
nlohmann::json toServiceJson(T& record) {
    // The round trip through text gives the service a plain nlohmann::json, whichever JSON type
    // the mapper returns.
    return nlohmann::json::parse(JsonMapper::ToJson(record).dump());
}

bool fetchDone() {
    return RemoteConfigClient::IsFetchDone;
}

// Whichever ends first: 5 s of game time or the completion; the loser is dropped.
engine::Task<size_t> fetchDoneOrTimeout() {
    std::vector<engine::Task<void>> race;
    race.push_back(Vastrel::AsyncHelp::Delay(5));
    race.push_back(Vastrel::AsyncHelp::WaitUntil(&fetchDone));
    return engine::whenAny(std::move(race));
}

}  // namespace

// Clearing the value flag also makes the next Fetch go through the subscription and user id steps
// again.
void RemoteConfigClient::Init() {
    IsFetchDone = false;
    IsFetchValueOK = false;
}

engine::Task<void> RemoteConfigClient::Fetch() {
    engine::Log::info("<color=green>RemoteConfigClient-->Fetch</color>");
    sdk::RemoteConfig& service = sdk::RemoteConfig::current();
    // Once values have been delivered, the handler and the user id are already in place, so a
    // repeated fetch skips both.
    if (!IsFetchValueOK) {
        subscribeOnce(service);
        service.setCustomUserId(DataMng::Instance().PlayerData.Id());
    }
    // Must be cleared before fetchConfigs. A flag left from an earlier fetch would end the wait at
    // once, and clearing it after the request could wipe out a completion that had already come
    // in.
    IsFetchDone = false;
    UserAttributes user = GetUserAttributes();
    const nlohmann::json userJson = toServiceJson(user);
    engine::Log::info("RemoteConfigClient UserAttributes: " + userJson.dump());
    AppAttributes app = GetAppAttributes();
    const nlohmann::json appJson = toServiceJson(app);
    engine::Log::info("RemoteConfigClient AppAttributes: " + appJson.dump());
    service.fetchConfigs(userJson, appJson);
    engine::Log::info("RemoteConfigClient FetchConfigs FirstOpenTime: " + std::to_string(app.FirstOpenTime));
    const int64_t begin = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
    auto race = fetchDoneOrTimeout();
    co_await race;
    // Measured on the UTC clock while the limit counts game time, so a timed-out fetch need not
    // log exactly 5000 ms.
    const int64_t took = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() - begin;
    engine::Log::info("RemoteConfigClient Fetch took " + std::to_string(took) + " ms");
    // Raised after a timeout too, so the event means that the wait is over, not that values
    // arrived.
    RemoteConfigFetchDoneTrackEvent done;
    done.Trigger();
}

void RemoteConfigClient::ApplyRemoteSettings(const sdk::ConfigResponse& response) {
    engine::Log::info(std::string("RemoteConfigClient ApplyRemoteSettings origin: ") +
                      sdk::toString(response.origin));
    // Any other origin leaves IsFetchValueOK as it was: a failed first fetch keeps the defaults,
    // and a failed later one keeps the delivered values in use.
    if (response.origin == sdk::ConfigOrigin::Cached || response.origin == sdk::ConfigOrigin::Remote) {
        engine::Log::info("RemoteConfigClient config: " + response.config.dump());
        engine::Log::info("RemoteConfigClient assignmentId: " + response.assignmentId);
        IsFetchValueOK = true;
    }
    IsFetchDone = true;
}

RemoteConfigClient::UserAttributes RemoteConfigClient::GetUserAttributes() {
    auto& data = DataMng::Instance();
    // Filled by position, so the order must stay that of the fields: level, then payments.
    return {data.PlayerData.Level, data.StatData.Dollar};
}

RemoteConfigClient::AppAttributes RemoteConfigClient::GetAppAttributes() {
    DataMng::Load(LocalData);
    // Version 0 marks an installation that was never recorded. The load above has to come first,
    // or a saved first-open time would be replaced by the current one.
    if (LocalData.InstallVersion == 0) {
        LocalData.InstallVersion = Vastrel::AppConfig::Version;
        LocalData.FirstOpenTime = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
        LocalData.Save();
    }
    const auto& other = DataMng::Instance().OtherData;
    AppAttributes app;
    app.IapProvider = Vastrel::Util::IapProviderName(Vastrel::Util::GetIapProvider());
    app.InstallVersion = LocalData.InstallVersion;
    app.Version = Vastrel::AppConfig::Version;
    app.FirstOpenTime = LocalData.FirstOpenTime;
    // These three attribution values are the ones RemoteConfigLogic watches to decide on another
    // fetch.
    app.IsOrganic = other.IsOrganic;
    app.Campaign = other.Campaign;
    app.CostCentsUSD = other.CostCentsUSD;
    return app;
}

void RemoteConfigClient::ResetForTest() {
    LocalData = {};
    IsFetchDone = false;
    IsFetchValueOK = false;
    // Forgotten along with the service, since a new one created at the same address would
    // otherwise pass for already subscribed.
    subscribedService = nullptr;
    sdk::RemoteConfig::setCurrent(nullptr);
}

}  // namespace Quorrel
