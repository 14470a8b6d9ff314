/*
 * Signs the player in with Facebook or Apple and keeps the outcome twice: in the saved `OtherData`
 * record and in memory as id, provider and token. `doSignIn` starts an attempt; on success the
 * provider's callback fills the saved record, then the memory fields, then runs `loginAction`.
 * `autoSignIn` starts from the saved provider instead and stays quiet, with neither `loginAction`
 * nor a prompt. `Init` has to run before any Apple request, because it creates the manager, and
 * `Update` must keep running for that manager's answers to arrive. The callbacks capture `this`,
 * so the object has to outlive every pending request.
 */
#include "online/AccountLogic.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "sdk/social/AppleSignIn.h"
#include "sdk/social/SocialSdk.h"
#include "ui/UIHelp.h"
#include "ui/UIUtil2.h"

namespace Quorrel {
namespace {

const char* socialTypeName(SocialType type) {
    switch (type) {
        case SocialType::Facebook:
            return "Facebook";
        case SocialType::Apple:
            return "Apple";
        case SocialType::None:
            break;
    }
    return "None";
}

// Account ids, names and e-mail addresses are the player's: only a debug build logs them.
void logPersonal(const std::string& line) {
    if (Vastrel::AppConfig::debugMode) engine::Log::info(line);
}

// Returns a reference to the shared record, so an assignment changes it at once, but callers still
// have to call `Save()` afterwards.
OtherData& other() {
    return DataMng::Instance().OtherData;
}

// `dump()` would keep the quotes of a JSON string, so strings are unwrapped first: both "42" and
// the number 42 come out as the two characters 42.
std::string idText(const nlohmann::json& id) {
    return id.is_string() ? id.get<std::string>() : id.dump();
}

}  // namespace

void AccountLogic::Init() {
    engine::Log::info("<color=green>AccountLogic-->Init</color>");
    InitApple();
    InitSocialSdk();
}

void AccountLogic::InitApple() {
    // The restart in place runs Init again: one manager and one revoked callback serve both runs.
    if (appleAuthManager || !checkAppleSupported()) return;
    appleAuthManager = sdk::AppleAuthManager::Create();
    // Without a manager the Apple paths return early, and a later `Init` tries to create it again.
    if (!appleAuthManager) return;
    // The saved provider and the one in memory are tested separately, so a revoked Apple
    // credential leaves a Facebook sign-in alone in either place.
    appleAuthManager->SetCredentialsRevokedCallback([this](const std::string& why) {
        logPersonal("<color=green>AccountLogic-->AppleRevoked</color> " + why);
        if (other().socialSignInType == SocialType::Apple) {
            other().socialSignInType = SocialType::None;
            other().Save();
        }
        // `socialId` keeps its value here; `checkSignIn()` also wants a provider, so it turns
        // false all the same.
        if (socialType == SocialType::Apple) {
            socialType = SocialType::None;
            token.clear();
        }
    });
}

// Initialises the SDK only once; when it is already up, as after a restart in place, activating
// the app is enough.
void AccountLogic::InitSocialSdk() {
    auto& social = sdk::SocialSdk::current();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init(
        [] {
            auto& sdk = sdk::SocialSdk::current();
            if (sdk.IsInitialized())
                sdk.ActivateApp();
            else
                engine::Log::info("Failed to Initialize the Facebook SDK");
        },
        // The SDK's own screens cover the game: scaled waits stand still meanwhile.
        [](bool isGameShown) { engine::Time::setTimeScale(isGameShown ? 1 : 0); });
}

void AccountLogic::Update() {
    if (appleAuthManager) appleAuthManager->Update();
}

bool AccountLogic::checkAppleSupported() const {
    return sdk::AppleAuthManager::IsCurrentPlatformSupported();
}

// The action is not cleared after it runs, so it serves later attempts too until another one is
// set.
void AccountLogic::RunLoginAction() {
    if (loginAction) loginAction();
}

void AccountLogic::PromptFailure() {
    UIHelp::Prompt(failString(), titleString());
}

void AccountLogic::doSignIn(SocialType type) {
    engine::Log::info("<color=green>AccountLogic-->doSignIn</color> ");
    // Being offline ends the attempt at once, and `loginAction` still runs so that its owner is
    // not left waiting.
    if (!UIUtil2::checkInternetReachable()) {
        RunLoginAction();
        return;
    }
    if (type == SocialType::Facebook) {
        sdk::SocialSdk::current().LogInWithReadPermissions(
            {"public_profile"}, [this](const sdk::LoginResult& result) { AuthCallback(result); });
    } else if (type == SocialType::Apple) {
        AppleSignInWith();
    }
}

void AccountLogic::AuthCallback(const sdk::LoginResult& result) {
    logPersonal("<color=green>AccountLogic-->AuthCallback</color> " + result.RawResult);
    // A log-in result carries no user id that is used here, so success leads on to the graph
    // query, which finishes the attempt and runs `loginAction` itself.
    if (sdk::SocialSdk::current().IsLoggedIn() && result.accessToken) {
        QueryFacebookMe(true);
        return;
    }
    // With the provider saved as `None`, the next `autoSignIn` asks neither service.
    other().socialSignInType = SocialType::None;
    other().Save();
    RunLoginAction();
    PromptFailure();
}

// `runLoginAction` is true for an attempt the player started and false for a restore. A failed
// restore returns without touching the saved record, the memory fields or the screen.
void AccountLogic::QueryFacebookMe(bool runLoginAction) {
    sdk::SocialSdk::current().API(
        "me?fields=id,name", sdk::HttpMethod::GET, [this, runLoginAction](const sdk::GraphResult& answer) {
            const auto id = answer.ResultDictionary.find("id");
            // `find` gives `end()` for an answer that is not a JSON object as well, so the
            // `value("name", ...)` call below is reached only with an object.
            if (!answer.Error.empty() || id == answer.ResultDictionary.end() || id->is_null()) {
                if (!runLoginAction) return;
                RunLoginAction();
                PromptFailure();
                return;
            }
            const std::string userId = idText(*id);
            auto& data = other();
            data.FacebookAccountId = userId;
            data.FacebookAccountName = answer.ResultDictionary.value("name", std::string());
            data.socialSignInType = SocialType::Facebook;
            data.Save();
            socialId = userId;
            socialType = SocialType::Facebook;
            // The token is read when the answer arrives; with no current token it becomes "", and
            // `checkSignIn()` is still true because it looks only at id and provider.
            const auto access = sdk::SocialSdk::current().CurrentAccessToken();
            token = access ? access->TokenString : "";
            if (runLoginAction) RunLoginAction();
        });
}

void AccountLogic::AppleSignInWith() {
    engine::Log::info("<color=green>AccountLogic-->AppleSignInWith</color> ");
    if (!checkAppleSupported() || !appleAuthManager) return;
    appleAuthManager->LoginWithAppleId(
        sdk::LoginOptions::IncludeFullNameAndEmail,
        [this](const sdk::AppleIDCredential& credential) {
            auto& data = other();
            // An empty user id does not overwrite the saved one. A missing e-mail is stored as
            // "*", while a missing full name leaves the saved name as it was.
            if (!credential.User.empty()) data.AppleAccountId = credential.User;
            data.AppleAccountEMail = credential.Email.value_or("*");
            if (credential.FullName) {
                const auto& n = *credential.FullName;
                data.AppleAccountName = n.GivenName.value_or("") + " " + n.MiddleName.value_or("") + " " +
                                        n.FamilyName.value_or("");
            }
            data.socialSignInType = SocialType::Apple;
            data.Save();
            const std::string prefix = "<color=green>AccountLogic-->AppleSignInWith</color> ";
            logPersonal(prefix + data.AppleAccountId);
            logPersonal(prefix + data.AppleAccountEMail);
            logPersonal(prefix + data.AppleAccountName);
            socialId = credential.User;
            socialType = SocialType::Apple;
            token = credential.IdentityToken;
            RunLoginAction();
        },
        [this](const sdk::AppleError& error) {
            RunLoginAction();
            PromptFailure();
            engine::Log::warning(std::string("Sign in with Apple failed ") + sdk::toString(error.Code) + " " +
                                 error.Message);
        });
}

void AccountLogic::signOut() {
    // The saved provider decides whether the SDK is logged out, so this test has to come before
    // the reset to `None`.
    if (other().socialSignInType == SocialType::Facebook) sdk::SocialSdk::current().LogOut();
    other().socialSignInType = SocialType::None;
    other().Save();
    clearSignData();
}

// Clears memory only: after this call alone, `autoSignIn` can still restore the account from the
// saved record.
void AccountLogic::clearSignData() {
    socialId.clear();
    socialType = SocialType::None;
    token.clear();
}

void AccountLogic::autoSignIn() {
    const auto& data = other();
    logPersonal(std::string("<color=green>AccountLogic-->autoSignIn</color> ") +
                socialTypeName(data.socialSignInType) + " " + data.AppleAccountId + " " +
                data.FacebookAccountId);
    // Each provider needs its own saved id. The Apple id is what gets queried, while the Facebook
    // id only shows that an earlier sign-in was completed, since the SDK's own session is checked.
    if (data.socialSignInType == SocialType::Apple && !data.AppleAccountId.empty()) {
        AppleCheckCredentialStatusForUserId(data.AppleAccountId);
    } else if (data.socialSignInType == SocialType::Facebook && !data.FacebookAccountId.empty()) {
        FacebookCheckLoginStatus();
    }
}

void AccountLogic::AppleCheckCredentialStatusForUserId(const std::string& userId) {
    if (!appleAuthManager) return;
    appleAuthManager->GetCredentialState(
        userId,
        [this, userId](sdk::CredentialState state) {
            auto& data = other();
            if (state == sdk::CredentialState::Authorized) {
                data.socialSignInType = SocialType::Apple;
                data.Save();
                socialId = userId;
                socialType = SocialType::Apple;
                // A restored Apple sign-in carries no fresh proof: the cloud save asks again.
                token.clear();
            } else if (state == sdk::CredentialState::Revoked || state == sdk::CredentialState::NotFound) {
                // The player may have signed in with Facebook while the query ran; that provider
                // must not be reset by an answer about Apple.
                if (data.socialSignInType == SocialType::Apple) {
                    data.socialSignInType = SocialType::None;
                    data.Save();
                }
            }
        },
        [](const sdk::AppleError& error) {
            engine::Log::warning(std::string("Error while trying to get credential state ") +
                                 sdk::toString(error.Code) + " " + error.Message);
        });
}

void AccountLogic::FacebookCheckLoginStatus() {
    if (sdk::SocialSdk::current().IsLoggedIn()) {
        QueryFacebookMe(false);
        return;
    }
    // The SDK has no session left, so only the provider is reset; the saved Facebook id and name
    // stay.
    other().socialSignInType = SocialType::None;
    other().Save();
}

// Finishes a log-in from the SDK's profile instead of a graph query, so it completes within the
// call and can store the e-mail too. A null result ends the attempt without a prompt; an error, a
// cancel or an empty raw result also prompts.
void AccountLogic::FacebookHandleResult(const sdk::LoginResult* result) {
    if (!result) {
        engine::Log::info("<color=green>AccountLogic-->FacebookHandleResult</color> no result");
        RunLoginAction();
        return;
    }
    if (!result->Error.empty() || result->Cancelled || result->RawResult.empty()) {
        RunLoginAction();
        PromptFailure();
        return;
    }
    // A log-in can succeed without a profile being available, and without its user id there is no
    // account to record, so this counts as a failure.
    const auto profile = sdk::SocialSdk::current().CurrentProfile();
    if (!profile) {
        RunLoginAction();
        PromptFailure();
        return;
    }
    auto& data = other();
    data.FacebookAccountId = profile->UserID;
    data.FacebookAccountEMail = profile->Email;
    data.FacebookAccountName = profile->FirstName + " " + profile->MiddleName + " " + profile->LastName;
    data.socialSignInType = SocialType::Facebook;
    data.Save();
    socialId = profile->UserID;
    socialType = SocialType::Facebook;
    const auto access = sdk::SocialSdk::current().CurrentAccessToken();
    token = access ? access->TokenString : "";
    RunLoginAction();
}

}  // namespace Quorrel
