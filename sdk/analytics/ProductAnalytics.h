#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

/// The product-analytics service as the game calls it: events and user properties, an identity,
/// the automatic app-end event and a provider of properties merged into every event.
class IProductAnalytics {
  public:
    using Properties = nlohmann::ordered_json;
    using SuperPropertiesProvider = std::function<Properties()>;

    virtual ~IProductAnalytics() = default;
    virtual void track(const std::string& eventName, const Properties& properties) = 0;
    virtual void userSet(const Properties& properties) = 0;
    virtual void userSetOnce(const Properties& properties) = 0;
    virtual void identify(const std::string& distinctId) = 0;
    /// The id events are sent under: the device's own until one is set.
    virtual std::string distinctId() const = 0;
    virtual void enableAutoTrackAppEnd() = 0;
    /// Replaces the provider; it is read at every later track.
    virtual void setDynamicSuperProperties(SuperPropertiesProvider provider) = 0;

    static IProductAnalytics& current();
    /// Replaces the service; null puts a fresh recorder in its place.
    static void setCurrent(std::shared_ptr<IProductAnalytics> service);
};

/// The stand-in: each call goes to the analytics record under "product"; a tracked event carries
/// its own properties followed by the provider's.
class ProductAnalyticsRecorder : public IProductAnalytics {
  public:
    static constexpr const char* Service = "product";
    /// Makes a fresh recorder the current service and hands it to the caller (tests).
    static std::shared_ptr<ProductAnalyticsRecorder> install();

    void track(const std::string& eventName, const Properties& properties) override;
    void userSet(const Properties& properties) override;
    void userSetOnce(const Properties& properties) override;
    void identify(const std::string& distinctId) override;
    std::string distinctId() const override;
    void enableAutoTrackAppEnd() override;
    void setDynamicSuperProperties(SuperPropertiesProvider provider) override;

    bool autoTrackAppEnd = false;
    bool hasSuperPropertiesProvider() const { return bool(provider); }

  private:
    SuperPropertiesProvider provider;
    std::string identified;
};

}  // namespace sdk
