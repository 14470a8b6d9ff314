#include "analytics/FirebaseSDK.h"

#include <stdexcept>

#include "foundation/config/RemoteConfigParam.h"
#include "foundation/core/CallSpy.h"
#include "foundation/core/StandInAnswer.h"
#include "foundation/core/Util.h"

namespace Quorrel {

engine::Task<bool> FirebaseSDK::Init() {
    Vastrel::CallSpy::Record("FirebaseSDK::Init");
    if (Vastrel::Util::GetIapProvider() == Vastrel::IapProvider::Amazon) co_return false;
    if (Control.initThrows) throw std::runtime_error("the mobile-analytics SDK failed to start");
    auto answer = Vastrel::AnswerNextFrame(true);
    co_return co_await answer;
}

std::vector<std::string> FirebaseSDK::GetABTestGroups() {
    std::vector<std::string> groups;
    for (int i = 0; i < 20; ++i)
        groups.push_back(RemoteConfigParam::GetString("ABTest" + std::to_string(i) + "Group", ""));
    return groups;
}

}  // namespace Quorrel
