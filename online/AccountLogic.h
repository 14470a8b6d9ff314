#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/analytics/TrackPayloadEnums.h"

namespace sdk {
class AppleAuthManager;
struct LoginResult;
}  // namespace sdk

namespace Quorrel {

/// Social sign-in with the social SDK or Sign in with Apple, and the account the cloud save
/// sends. The provider's ids and names are written into `OtherData`, but being signed in lives
/// in memory only: every launch starts signed out, and the restart in place keeps it.
class AccountLogic {
  public:
    /// The provider's user id of the account signed in since launch; "" when none.
    std::string socialId;
    /// The provider of that account; `None` when nobody is signed in.
    SocialType socialType = SocialType::None;
    /// The Sign in with Apple manager; only where the platform supports it.
    std::shared_ptr<sdk::AppleAuthManager> appleAuthManager;
    /// Runs once at the end of every sign-in attempt, successful or not; the cloud save sets it.
    std::function<void()> loginAction;

    /// Sets up Sign in with Apple and the social SDK; safe to run again after the restart.
    void Init();
    /// Lets the Apple manager deliver its callbacks, which arrive only from here.
    void Update();
    bool checkSignIn() const { return !socialId.empty() && socialType != SocialType::None; }
    bool checkAppleSupported() const;
    /// Starts one attempt and returns at once; the outcome comes by callback.
    void doSignIn(SocialType type);
    /// Logs out of the social SDK after a social sign-in; the saved ids and names stay.
    void signOut();
    void clearSignData();
    /// Restores a sign-in saved by an earlier launch from the providers' own state.
    void autoSignIn();
    /// The second handler of a social log-in: reads the SDK's current profile.
    void FacebookHandleResult(const sdk::LoginResult* result);
    std::string GetSocialIds() const { return socialId; }
    SocialType GetSocialType() const { return socialType; }
    /// The provider's proof for the signed-in account, held in memory only and never logged.
    const std::string& socialToken() const { return token; }

    static std::string failString() { return "Connection Failed."; }
    static std::string titleString() { return "SignIn"; }

  private:
    void InitApple();
    void InitSocialSdk();
    void AuthCallback(const sdk::LoginResult& result);
    void AppleSignInWith();
    void FacebookCheckLoginStatus();
    void AppleCheckCredentialStatusForUserId(const std::string& userId);
    /// Asks the graph for "me?fields=id,name" and signs in with its answer.
    void QueryFacebookMe(bool runLoginAction);
    void RunLoginAction();
    static void PromptFailure();

    std::string token;
};

}  // namespace Quorrel
