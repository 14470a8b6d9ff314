/*
 * Holds the process-wide social SDK and decides which Apple sign-in manager a caller gets. Both
 * choices live in function-local statics that the setters overwrite: the SDK slot starts with a
 * local simulation, the factory starts empty. Creating an Apple manager consults the factory first
 * and the current SDK second, so replacing the SDK can also change Apple sign-in.
 */
#include "sdk/social/SocialSdk.h"

#include "engine/core/Settings.h"
#include "engine/scene/Node.h"
#include "sdk/social/AppleSignIn.h"
#include "sdk/social/SignInSimulation.h"

namespace sdk {
namespace {

std::shared_ptr<SocialSdk>& slot() {
    static std::shared_ptr<SocialSdk> service = std::make_shared<SignInSimulation>();
    return service;
}

std::function<std::shared_ptr<AppleAuthManager>()>& factory() {
    static std::function<std::shared_ptr<AppleAuthManager>()> make;
    return make;
}

}  // namespace

SocialSdk& SocialSdk::current() {
    return *slot();
}

void SocialSdk::setCurrent(std::shared_ptr<SocialSdk> service) {
    slot() = service ? std::move(service) : std::make_shared<SignInSimulation>();
}

const char* toString(AuthorizationErrorCode code) {
    switch (code) {
        case AuthorizationErrorCode::Canceled:
            return "Canceled";
        case AuthorizationErrorCode::InvalidResponse:
            return "InvalidResponse";
        case AuthorizationErrorCode::NotHandled:
            return "NotHandled";
        case AuthorizationErrorCode::Failed:
            return "Failed";
        case AuthorizationErrorCode::Unknown:
            break;
    }
    return "Unknown";
}

const char* toString(CredentialState state) {
    switch (state) {
        case CredentialState::Revoked:
            return "Revoked";
        case CredentialState::Authorized:
            return "Authorized";
        case CredentialState::NotFound:
            return "NotFound";
        case CredentialState::Transferred:
            break;
    }
    return "Transferred";
}

// A present setting wins even when it is false; without it the store decides. With no such
// setting, "store" at "Apple" gives true and "GP" gives false.
bool AppleAuthManager::IsCurrentPlatformSupported() {
    if (engine::Settings::has(SignInSimulation::AppleSupportedSetting))
        return engine::Settings::getBool(SignInSimulation::AppleSupportedSetting);
    return engine::Settings::getString("store") == "Apple";
}

// Null when no factory is set and the current SDK is not a `SignInSimulation`. A factory's result
// is returned as it is, with no fallback.
std::shared_ptr<AppleAuthManager> AppleAuthManager::Create() {
    if (factory()) return factory()();
    // The local plug-in answers through the local social SDK's panel.
    if (auto simulation = std::dynamic_pointer_cast<SignInSimulation>(slot()))
        return simulation->makeAppleManager();
    return nullptr;
}

// An empty function removes the override, because `Create` tests the factory before calling it.
void AppleAuthManager::setFactory(std::function<std::shared_ptr<AppleAuthManager>()> make) {
    factory() = std::move(make);
}

}  // namespace sdk
