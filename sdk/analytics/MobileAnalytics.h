#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Task.h"

namespace sdk {

/// The mobile-analytics service as the game calls it: a dependency check before anything else,
/// then the collection switch, screen views, events and user properties.
class IMobileAnalytics {
  public:
    /// An event parameter: a name with a text or integer value.
    using Parameter = std::pair<std::string, nlohmann::ordered_json>;

    virtual ~IMobileAnalytics() = default;
    /// True when the service's dependencies are available; answered on a later frame.
    virtual engine::Task<bool> checkDependencies() = 0;
    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void logScreenView(const std::string& screenName, const std::string& screenClass) = 0;
    virtual void logEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;

    static IMobileAnalytics& current();
    /// Replaces the service; null puts a fresh recorder in its place.
    static void setCurrent(std::shared_ptr<IMobileAnalytics> service);
};

/// The crash-report service's custom keys.
class ICrashKeys {
  public:
    virtual ~ICrashKeys() = default;
    virtual void setCustomKey(const std::string& key, const std::string& value) = 0;

    static ICrashKeys& current();
    static void setCurrent(std::shared_ptr<ICrashKeys> service);
};

/// The stand-in: the check answers after one frame as the control says; every other call goes
/// to the analytics record under "mobile".
class MobileAnalyticsRecorder : public IMobileAnalytics {
  public:
    static constexpr const char* Service = "mobile";
    enum class CheckAnswer { Available, Unavailable, Throws };
    struct Controls {
        CheckAnswer check = CheckAnswer::Available;
    };
    /// Makes a fresh recorder the current service and hands it to the caller (tests).
    static std::shared_ptr<MobileAnalyticsRecorder> install();

    engine::Task<bool> checkDependencies() override;
    void setCollectionEnabled(bool enabled) override;
    void logScreenView(const std::string& screenName, const std::string& screenClass) override;
    void logEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void setUserProperty(const std::string& name, const std::string& value) override;

    Controls control;
    int checks = 0;
};

/// The crash-key stand-in, recording under "crash".
class CrashKeysRecorder : public ICrashKeys {
  public:
    static constexpr const char* Service = "crash";
    static std::shared_ptr<CrashKeysRecorder> install();
    void setCustomKey(const std::string& key, const std::string& value) override;
};

}  // namespace sdk
