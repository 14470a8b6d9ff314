#include "analytics/FirebaseSDK.h"

#include "foundation/config/RemoteConfigParam.h"
#include "foundation/core/Util.h"
#include "sdk/analytics/MobileAnalytics.h"

namespace Quorrel {

engine::Task<bool> FirebaseSDK::Init() {
    if (Vastrel::Util::GetIapProvider() == Vastrel::IapProvider::Amazon) co_return false;
    auto start = sdk::MobileAnalytics::current().start();
    co_return co_await start;
}

std::vector<std::string> FirebaseSDK::GetABTestGroups() {
    std::vector<std::string> groups;
    for (int i = 0; i < 20; ++i)
        groups.push_back(RemoteConfigParam::GetString("ABTest" + std::to_string(i) + "Group", ""));
    return groups;
}

}  // namespace Quorrel
