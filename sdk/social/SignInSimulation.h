#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RecentLog.h"
#include "engine/scene/Object.h"
#include "sdk/social/AppleSignIn.h"
#include "sdk/social/SocialSdk.h"
#include "sdk/system/LaterFrames.h"

namespace engine {
class Node;
}

namespace sdk {

/// The local social SDK and Sign in with Apple plug-in. Every answer comes on a later frame. A
/// log-in opens the "SignInPanel" system panel ("Sign in with <provider>", the test account,
/// Allow / Cancel / Fail) unless a test scripts the outcome; while the panel shows, the game is
/// reported hidden through the SDK's hide callback. Apple answers wait in their manager until
/// its `Update`. Tokens are `SocialToken`s of the account. Activations and app events also go
/// to the analytics record under "social".
class SignInSimulation : public SocialSdk, public std::enable_shared_from_this<SignInSimulation> {
  public:
    static constexpr const char* AppleSupportedSetting = "signin.appleSupported";
    static constexpr const char* RecordService = "social";

    enum class Outcome { Panel, Accept, Refuse, Error };
    enum class GraphAnswer { Ok, Error, NoId };
    /// The test account; any part may be missing.
    struct Account {
        std::optional<std::string> id, name, email, givenName, middleName, familyName;
    };
    struct Controls {
        Outcome outcome = Outcome::Panel;
        GraphAnswer graph = GraphAnswer::Ok;
        Account facebook{"fb-10001", "Robin Ash", "robin@example.org", "Robin", std::nullopt, "Ash"};
        Account apple{"000123.apple.robin", "Robin Ash", "robin@privaterelay.example.org", "Robin",
                      std::nullopt,         "Ash"};
        bool initFails = false;
        /// Frames before an answer or a panel.
        int latencyFrames = 1;
    };

    /// Makes a fresh simulation the current social SDK and Apple plug-in (tests).
    static std::shared_ptr<SignInSimulation> install();

    SignInSimulation();
    ~SignInSimulation() override;

    // SocialSdk
    bool IsInitialized() override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                     const nlohmann::ordered_json& parameters) override;
    void LogInWithReadPermissions(std::vector<std::string> permissions,
                                  std::function<void(const LoginResult&)> callback) override;
    bool IsLoggedIn() override { return loggedIn.has_value(); }
    void API(std::string query, HttpMethod method, std::function<void(const GraphResult&)> callback) override;
    void LogOut() override;
    std::optional<AccessToken> CurrentAccessToken() override { return loggedIn; }
    std::optional<Profile> CurrentProfile() override;

    /// A manager of the Apple plug-in bound to this simulation.
    std::shared_ptr<AppleAuthManager> makeAppleManager();
    /// Apple revokes the account's credential now; every manager's callback hears it at its next Update.
    void revokeNow();
    /// Whether an Apple ID's credential is still good, as the state answer says.
    CredentialState appleState = CredentialState::Authorized;
    /// The sign-in panel is open.
    bool panelShown() const { return static_cast<bool>(panel); }

    Controls control;
    /// Every call as it reached the service: "Init", "ActivateApp", "LogIn public_profile",
    /// "API GET me?fields=id,name", "LogOut", "AppleManager", "AppleLogin 3",
    /// "AppleCredentialState <id>", "AppleRevokedCallback".
    engine::RecentLog<std::string> calls;

  private:
    class AppleManager;
    enum class Choice { Allow, Cancel, Fail };

    void later(std::function<void()> work);
    /// Runs `decide` with the player's choice: at once for a scripted outcome, else from the panel.
    void ask(const std::string& provider, const Account& account, std::function<void(Choice)> decide);
    void hidden(bool isHidden);

    LaterFrames due;
    bool initialized = false;
    std::function<void(bool)> onHideUnity;
    std::optional<AccessToken> loggedIn;
    engine::Ref<engine::Node> panel;
    std::vector<std::weak_ptr<AppleManager>> managers;
};

}  // namespace sdk
