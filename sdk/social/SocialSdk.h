#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

/// The token the social SDK hands out with a logged-in user: the user's id and a proof that the
/// provider signed that user in.
struct AccessToken {
    std::string UserId;
    std::string TokenString;
};

/// What a log-in request ended with. No token means refused or cancelled.
struct LoginResult {
    bool Cancelled = false;
    std::string Error;
    std::string RawResult;
    std::optional<AccessToken> accessToken;
};

/// The answer of a graph query: an error text, or the answer's members.
struct GraphResult {
    std::string Error;
    std::string RawResult;
    nlohmann::json ResultDictionary = nlohmann::json::object();
};

/// The profile of the logged-in user; any part may be absent.
struct Profile {
    std::string UserID;
    std::string FirstName, MiddleName, LastName;
    std::string Email;
};

enum class HttpMethod { GET, POST };

/// The social SDK as the game calls it: initialise, report activation and app events, log in with read
/// permissions, graph queries, log out and the current token. Every callback arrives on the main
/// thread on a later frame.
class SocialSdk {
  public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() = 0;
    /// `onInitComplete` runs when the SDK is ready (or failed: `IsInitialized` tells);
    /// `onHideUnity(false)` while the SDK's own screens cover the game, `(true)` once it shows again.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    /// An app event with an optional value to sum and its parameters.
    virtual void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                             const nlohmann::ordered_json& parameters) = 0;
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions,
                                          std::function<void(const LoginResult&)> callback) = 0;
    virtual bool IsLoggedIn() = 0;
    virtual void API(std::string query, HttpMethod method,
                     std::function<void(const GraphResult&)> callback) = 0;
    virtual void LogOut() = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() = 0;
    virtual std::optional<Profile> CurrentProfile() = 0;

    static SocialSdk& current();
    /// Replaces the service; null puts a fresh local simulation in its place.
    static void setCurrent(std::shared_ptr<SocialSdk> service);
};

}  // namespace sdk
