/*
 * Starts the mobile analytics and crash services and wraps their calls. Init settles a shared
 * status, and every wrapper call goes through Run, which waits until that status leaves None, then
 * makes the call on success or drops it on failure. Callers may therefore log before the start has
 * finished and need no check of their own. The first-open time is kept in a saved record, so the
 * install properties go out once per record.
 */
#include "analytics/FirebaseSDK.h"

#include <exception>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/config/RemoteConfigParam.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {
namespace {

const char* StatusName(FirebaseSDK::InitStatus status) {
    switch (status) {
        case FirebaseSDK::InitStatus::None:
            return "None";
        case FirebaseSDK::InitStatus::Fail:
            return "Fail";
        case FirebaseSDK::InitStatus::Succ:
            return "Succ";
    }
    // Reached only by a value outside the enumerators.
    return "Fail";
}

// Waits for the start, then makes the call only while the service runs; a failing call ends
// only itself.
engine::Task<void> WhenRunning(std::function<void()> call) {
    // The function is held by value in the coroutine, so its captures survive the wait.
    auto ready = FirebaseSDK::IsInitSucc();
    if (!co_await ready) co_return;
    try {
        call();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("FirebaseSDK call failed: ") + e.what());
    }
}

// Returns without waiting for the call, so callers can neither see its result nor rely on it
// having happened.
void Run(std::function<void()> call) {
    WhenRunning(std::move(call)).detach("FirebaseSDK call");
}

template <class T>
std::string Text(T value) {
    // Default stream formatting keeps six significant digits: 4.99 stays 4.99, and 1234.567
    // becomes 1234.57.
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

engine::Task<bool> FirebaseSDK::Init() {
    FirebaseSDK& self = Instance();
    // Loaded on every build, started or not: the cloud bundle carries the record, and a default
    // one would overwrite the first-open time that an earlier install or device saved.
    DataMng::Load(self.LocalData);
    if (Vastrel::Util::GetIapProvider() == Vastrel::IapProvider::Amazon) {
        // The status has to leave None here as well, or every wrapper call on this build would
        // wait forever instead of being dropped.
        self.status = InitStatus::Fail;
        co_return false;
    }
    auto check = CheckAndFixDependencies();
    if (!co_await check) co_return false;
    self.Analytics.Init();
    self.Crashlytics.Init();
    self.SetUserProperties();
    co_return true;
}

engine::Task<bool> FirebaseSDK::CheckAndFixDependencies() {
    FirebaseSDK& self = Instance();
    // Back to None while the check runs, so calls made meanwhile wait for the new outcome.
    self.status = InitStatus::None;
    bool available = false;
    try {
        auto check = sdk::IMobileAnalytics::current().checkDependencies();
        available = co_await check;
    } catch (...) {
        // The start sequence stops at this step on a throwing service, as it always has.
        self.status = InitStatus::Fail;
        // The status is already Fail, so waiting calls end, while the exception passes through
        // Init to its caller.
        throw;
    }
    if (available) {
        self.status = InitStatus::Succ;
    } else {
        engine::Log::error("Could not resolve all Firebase dependencies: Unavailable");
        self.status = InitStatus::Fail;
    }
    engine::Log::info(std::string("FirebaseSDK status: ") + StatusName(self.status));
    // The status is settled by now, so this returns at once.
    auto ready = IsInitSucc();
    co_return co_await ready;
}

engine::Task<bool> FirebaseSDK::IsInitSucc() {
    if (Instance().status == InitStatus::None) {
        auto wait = Vastrel::AsyncHelp::WaitUntil([] { return Instance().status != InitStatus::None; });
        co_await wait;
    }
    co_return Instance().status == InitStatus::Succ;
}

void FirebaseSDK::SetUserProperties() {
    DataMng::Load(LocalData);
    // Zero marks a record that has never been stamped. It is saved straight away, so later starts
    // skip this block and send only Version.
    if (LocalData.FirstOpenTime == 0) {
        LocalData.FirstOpenTime = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
        LocalData.Save();
        Analytics.SetUserProperty("InstallVersion", Vastrel::AppConfig::Version);
        Analytics.SetUserProperty("FirstOpenTime", static_cast<int64_t>(LocalData.FirstOpenTime));
        Analytics.SetUserProperty("Level", 0);
        Analytics.SetUserProperty("Dollar", 0.0f);
    }
    Analytics.SetUserProperty("Version", Vastrel::AppConfig::Version);
}

std::vector<std::string> FirebaseSDK::GetABTestGroups() {
    std::vector<std::string> groups;
    for (int i = 0; i < 20; ++i) {
        // Asks for ABTest0Group to ABTest19Group and keeps the non-empty answers in index order,
        // so positions in the result do not tell the test number.
        std::string group = RemoteConfigParam::GetString("ABTest" + std::to_string(i) + "Group", "");
        if (!group.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

void FirebaseSDKAnalytics::Init() {
    Run([] { sdk::IMobileAnalytics::current().setCollectionEnabled(true); });
}

void FirebaseSDKAnalytics::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    // Both names are captured by copy, because the call may run after the caller's strings are
    // gone.
    Run([screenName, screenClass] {
        sdk::IMobileAnalytics::current().logScreenView(screenName, screenClass);
    });
}

void FirebaseSDKAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void FirebaseSDKAnalytics::LogEvent(const std::string& name, std::vector<Parameter> parameters) {
    Run([name, parameters = std::move(parameters)] {
        sdk::IMobileAnalytics::current().logEvent(name, parameters);
    });
}

void FirebaseSDKAnalytics::SetUserProperty(const std::string& name, bool property) {
    // The explicit std::string is essential: a bare literal converts to bool in preference to
    // std::string, so this overload would call itself without end.
    SetUserProperty(name, std::string(property ? "True" : "False"));
}
void FirebaseSDKAnalytics::SetUserProperty(const std::string& name, int property) {
    SetUserProperty(name, std::to_string(property));
}
void FirebaseSDKAnalytics::SetUserProperty(const std::string& name, int64_t property) {
    SetUserProperty(name, std::to_string(property));
}
void FirebaseSDKAnalytics::SetUserProperty(const std::string& name, float property) {
    SetUserProperty(name, Text(property));
}
void FirebaseSDKAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    // The overloads above all end here, so the service receives text only. The copies keep name
    // and value alive until the call runs.
    Run([name, property] { sdk::IMobileAnalytics::current().setUserProperty(name, property); });
}

void FirebaseSDKCrashlytics::SetCustomKey(const std::string& key, int value) {
    SetCustomKey(key, std::to_string(value));
}
void FirebaseSDKCrashlytics::SetCustomKey(const std::string& key, const std::string& value) {
    // Goes through the same wait as the analytics calls, so a key set during the start is applied
    // once the service is up.
    Run([key, value] { sdk::ICrashKeys::current().setCustomKey(key, value); });
}

}  // namespace Quorrel
