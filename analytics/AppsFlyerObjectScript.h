#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "sdk/analytics/Attribution.h"

namespace Quorrel {

/// The attribution SDK's callback receiver on a kept-alive root object: hands the install
/// attribution to the tracker and everything else to the SDK's own log.
class AppsFlyerObjectScript : public engine::Component, public sdk::IAttributionCallbacks {
  public:
    ENGINE_COMPONENT_NAME(AppsFlyerObjectScript)
    static constexpr const char* RootName = "AppsFlyerObjectScript";

    void start() override;

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;
};

}  // namespace Quorrel
