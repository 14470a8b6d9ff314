#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/system/LaterFrames.h"

namespace sdk {

/// The receiver the attribution SDK hands its install and app-open attribution to, on the main
/// thread.
class IAttributionCallbacks {
  public:
    virtual ~IAttributionCallbacks() = default;
    virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

/// The attribution service as the game calls it: debug switch, initialisation with the
/// developer key, the Apple app id and the callback receiver, start, the customer id and events
/// whose values map text to text, kept in the order they were given.
class IAttribution {
  public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    virtual ~IAttribution() = default;
    virtual void setIsDebug(bool debug) = 0;
    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         std::weak_ptr<IAttributionCallbacks> receiver) = 0;
    virtual void startSDK() = 0;
    virtual void setCustomerUserId(const std::string& id) = 0;
    virtual void sendEvent(const std::string& eventName, const Values& values) = 0;
    /// The SDK's own log.
    virtual void AFLog(const std::string& method, const std::string& text) = 0;

    static IAttribution& current();
    /// Replaces the service; null puts a fresh recorder in its place.
    static void setCurrent(std::shared_ptr<IAttribution> service);
};

/// The stand-in: calls go to the analytics record under "attribution" (the key and the app id
/// never do); after each start the receiver gets the control's conversion data on a later frame.
class AttributionRecorder : public IAttribution {
  public:
    static constexpr const char* Service = "attribution";
    /// What the SDK reports for an install that no campaign brought.
    static constexpr const char* OrganicConversion =
        R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true})";
    struct Controls {
        /// The conversion data delivered once after each start; none when empty.
        std::optional<std::string> conversion = OrganicConversion;
        int latencyFrames = 1;
    };
    /// Makes a fresh recorder the current service and hands it to the caller (tests).
    static std::shared_ptr<AttributionRecorder> install();

    void setIsDebug(bool debug) override;
    void initSDK(const std::string& devKey, const std::string& appId,
                 std::weak_ptr<IAttributionCallbacks> receiver) override;
    void startSDK() override;
    void setCustomerUserId(const std::string& id) override;
    void sendEvent(const std::string& eventName, const Values& values) override;
    void AFLog(const std::string& method, const std::string& text) override;

    Controls control;
    /// Whether the last initialisation had a key and an app id; their values stay unseen.
    bool hasDevKey = false, hasAppId = false;

  private:
    std::weak_ptr<IAttributionCallbacks> receiver;
    LaterFrames due;
};

}  // namespace sdk
