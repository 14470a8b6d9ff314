#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

/// The authorisation errors of Sign in with Apple.
enum class AuthorizationErrorCode {
    Unknown = 1000,
    Canceled = 1001,
    InvalidResponse = 1002,
    NotHandled = 1003,
    Failed = 1004
};
const char* toString(AuthorizationErrorCode code);

enum class CredentialState { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };
const char* toString(CredentialState state);

/// What an Apple log-in asks for; the game asks for both.
enum class LoginOptions { None = 0, IncludeFullName = 1, IncludeEmail = 2, IncludeFullNameAndEmail = 3 };

struct PersonName {
    std::optional<std::string> GivenName, MiddleName, FamilyName;
};

/// A signed-in Apple ID: the user id, and the e-mail and name only when the player shared them.
struct AppleIDCredential {
    std::string User;
    std::optional<std::string> Email;
    std::optional<PersonName> FullName;
    /// A proof that Apple signed this user in.
    std::string IdentityToken;
};

struct AppleError {
    AuthorizationErrorCode Code = AuthorizationErrorCode::Unknown;
    std::string Message;
};

/// The Sign in with Apple manager. Its callbacks wait until the game's next `Update`, and only
/// `Update` delivers them.
class AppleAuthManager {
  public:
    virtual ~AppleAuthManager() = default;

    virtual void LoginWithAppleId(LoginOptions options,
                                  std::function<void(const AppleIDCredential&)> onSuccess,
                                  std::function<void(const AppleError&)> onError) = 0;
    virtual void GetCredentialState(std::string userId, std::function<void(CredentialState)> onSuccess,
                                    std::function<void(const AppleError&)> onError) = 0;
    /// One callback at a time: a second replaces the first.
    virtual void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback) = 0;
    virtual void Update() = 0;

    /// Whether this device offers Sign in with Apple.
    static bool IsCurrentPlatformSupported();
    /// A new manager of the current plug-in.
    static std::shared_ptr<AppleAuthManager> Create();
    /// Replaces the plug-in's factory; empty puts the local simulation's back.
    static void setFactory(std::function<std::shared_ptr<AppleAuthManager>()> factory);
};

}  // namespace sdk
