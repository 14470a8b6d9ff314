/*
 * Receives the attribution SDK's callbacks. Conversion data goes on as unparsed text to the
 * tracker held by TrackMng, which parses it and raises the bus event; failures and app-open
 * attributions end in the SDK's log. AppsFlyerTracker creates the node and gives the SDK a weak
 * pointer to this component.
 */
#include "analytics/AppsFlyerObjectScript.h"

#include <nlohmann/json.hpp>

#include "analytics/TrackMng.h"
#include "engine/scene/SceneManager.h"

namespace Quorrel {

ENGINE_COMPONENT(AppsFlyerObjectScript);

void AppsFlyerObjectScript::start() {
    // If a scene change destroyed the node, the SDK's weak pointer would expire and later
    // callbacks would find no receiver.
    engine::SceneManager::current().dontDestroyOnLoad(node());
}

void AppsFlyerObjectScript::onConversionDataSuccess(const std::string& conversionData) {
    TrackMng::Instance().appsFlyerTracker.didReceiveConversionData(conversionData);
}

void AppsFlyerObjectScript::onConversionDataFail(const std::string& error) {
    sdk::IAttribution::current().AFLog("AppsFlyerObjectScript didReceiveConversionDataWithError", error);
}

void AppsFlyerObjectScript::onAppOpenAttribution(const std::string& attributionData) {
    sdk::IAttribution::current().AFLog("AppsFlyerObjectScript onAppOpenAttribution", attributionData);
    // Nothing reads the parsed data; a malformed text must not end the callback.
    const auto parsed = nlohmann::json::parse(attributionData, nullptr, false);
    (void)parsed;
}

void AppsFlyerObjectScript::onAppOpenAttributionFailure(const std::string& error) {
    sdk::IAttribution::current().AFLog("AppsFlyerObjectScript onAppOpenAttributionFailure", error);
}

}  // namespace Quorrel
