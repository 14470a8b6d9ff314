#include "analytics/FirebaseSDK.h"

#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/RemoteConfigParam.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "sdk/analytics/MobileAnalytics.h"

namespace Quorrel {

engine::Task<bool> FirebaseSDK::Init() {
    // Loaded on every build, started or not: the cloud bundle carries the record, and a default
    // one would overwrite the first-open time that an earlier install or device saved.
    FirebaseLocalData& local = Instance().LocalData;
    DataMng::Load(local);
    if (Vastrel::Util::GetIapProvider() == Vastrel::IapProvider::Amazon) co_return false;
    auto start = sdk::MobileAnalytics::current().start();
    const bool started = co_await start;
    if (started && local.FirstOpenTime == 0) {
        local.FirstOpenTime = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
        local.Save();
    }
    co_return started;
}

std::vector<std::string> FirebaseSDK::GetABTestGroups() {
    std::vector<std::string> groups;
    for (int i = 0; i < 20; ++i) {
        std::string group = RemoteConfigParam::GetString("ABTest" + std::to_string(i) + "Group", "");
        if (!group.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace Quorrel
