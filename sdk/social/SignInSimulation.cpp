/*
 * Plays the part of the Facebook and Apple sign-in plug-ins. Most calls are noted in `calls`, and
 * answers are put off through later(). Both log-ins go through ask(), which turns the scripted
 * outcome or a button on a panel into a Choice. A Facebook result then returns after another
 * later(), while an Apple result is posted to its manager and waits for the game's Update().
 * Accounts are read from `control` when the answer is made, not when the call is.
 */
#include "sdk/social/SignInSimulation.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/Node.h"
#include "sdk/analytics/AnalyticsRecord.h"
#include "sdk/social/SocialToken.h"
#include "sdk/system/SystemPanelHost.h"

namespace sdk {

namespace {

constexpr int kFacebook = 1, kApple = 2;

// One line for each fact: an account with neither name, e-mail nor id reads "(no name)" and then
// "(no account id)".
std::string accountLine(const SignInSimulation::Account& a) {
    std::string line = a.name.value_or("(no name)");
    if (a.email) line += "\n" + *a.email;
    if (!a.id) line += "\n(no account id)";
    return line;
}

}  // namespace

/// Holds the plug-in's answers until the game's Update takes them.
class SignInSimulation::AppleManager : public AppleAuthManager {
  public:
    // The manager holds the simulation weakly, so it does not keep it alive. Once the simulation
    // is gone, log-ins and state queries return without calling back.
    explicit AppleManager(std::weak_ptr<SignInSimulation> owner) : owner(std::move(owner)) {}

    void LoginWithAppleId(LoginOptions options, std::function<void(const AppleIDCredential&)> onSuccess,
                          std::function<void(const AppleError&)> onError) override {
        auto sim = owner.lock();
        if (!sim) return;
        sim->calls.push_back("AppleLogin " + std::to_string(static_cast<int>(options)));
        // The delayed work holds the manager weakly too: if the game drops its manager before the
        // answer, the answer is discarded.
        std::weak_ptr<AppleManager> self = selfRef;
        // The work gets a plain pointer and so does not own the simulation; it must run only while
        // the simulation exists.
        sim->later([sim = sim.get(), self, options, onSuccess, onError] {
            sim->ask("Apple", sim->control.apple, [sim, self, options, onSuccess, onError](Choice choice) {
                auto manager = self.lock();
                if (!manager) return;
                if (choice != Choice::Allow) {
                    // Cancel gives Canceled (1001) and Fail gives Failed (1004), each with its own
                    // message.
                    AppleError error{choice == Choice::Cancel ? AuthorizationErrorCode::Canceled
                                                              : AuthorizationErrorCode::Failed,
                                     choice == Choice::Cancel ? "The user canceled the authorization."
                                                              : "The authorization attempt failed."};
                    manager->post([onError, error] { onError(error); });
                    return;
                }
                const Account& a = sim->control.apple;
                AppleIDCredential credential;
                // An account without an id still succeeds here, with an empty User. The Facebook
                // log-in treats the same case as cancelled.
                credential.User = a.id.value_or("");
                // The e-mail is filled in for options 2 and 3 only, and stays empty if the account
                // has none.
                if (options == LoginOptions::IncludeEmail || options == LoginOptions::IncludeFullNameAndEmail)
                    credential.Email = a.email;
                // Needs option 1 or 3 and at least one part of the name; otherwise FullName is
                // left out entirely instead of holding three empty parts.
                if ((options == LoginOptions::IncludeFullName ||
                     options == LoginOptions::IncludeFullNameAndEmail) &&
                    (a.givenName || a.middleName || a.familyName))
                    credential.FullName = PersonName{a.givenName, a.middleName, a.familyName};
                credential.IdentityToken = SocialToken::issue(kApple, credential.User);
                manager->post([onSuccess, credential] { onSuccess(credential); });
            });
        });
    }

    void GetCredentialState(std::string userId, std::function<void(CredentialState)> onSuccess,
                            std::function<void(const AppleError&)>) override {
        auto sim = owner.lock();
        if (!sim) return;
        sim->calls.push_back("AppleCredentialState " + userId);
        std::weak_ptr<AppleManager> self = selfRef;
        sim->later([sim = sim.get(), self, userId, onSuccess] {
            auto manager = self.lock();
            if (!manager) return;
            // Only the id of the scripted Apple account is known. Another id, or an account
            // without one, reports NotFound whatever appleState says. The error callback is never
            // used.
            const bool known = sim->control.apple.id && *sim->control.apple.id == userId;
            const CredentialState state = known ? sim->appleState : CredentialState::NotFound;
            manager->post([onSuccess, state] { onSuccess(state); });
        });
    }

    void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback) override {
        if (auto sim = owner.lock()) sim->calls.push_back("AppleRevokedCallback");
        // An empty callback switches the notice off, since revokeNow() checks for one.
        revoked = std::move(callback);
    }

    void Update() override {
        // The queue is moved out before it runs, so a callback that posts more work does not
        // change the vector being walked. That new work waits for the next Update().
        auto ready = std::move(pending);
        pending.clear();
        for (auto& work : ready) work();
    }

    void post(std::function<void()> work) { pending.push_back(std::move(work)); }
    void revokeNow() {
        // The callback is copied into the work, so replacing it before the next Update() does not
        // affect a notice already posted.
        if (revoked) post([callback = revoked] { callback("Credentials were revoked."); });
    }

    // Set by makeAppleManager() right after construction. Without it the delayed answers could not
    // lock the manager and would be dropped.
    std::weak_ptr<AppleManager> selfRef;

  private:
    std::weak_ptr<SignInSimulation> owner;
    std::vector<std::function<void()>> pending;
    std::function<void(const std::string&)> revoked;
};

std::shared_ptr<SignInSimulation> SignInSimulation::install() {
    auto simulation = std::make_shared<SignInSimulation>();
    // The current slot and the caller share ownership, so a test can script and inspect the same
    // object the game uses.
    setCurrent(simulation);
    return simulation;
}

SignInSimulation::SignInSimulation() = default;

SignInSimulation::~SignInSimulation() {
    // An open panel must not call back into a service that is gone.
    SystemPanelHost::close(panel);
}

void SignInSimulation::later(std::function<void()> work) {
    // The latency is read as the work is queued, so changing it later does not move work already
    // waiting.
    due.later(control.latencyFrames, std::move(work));
}

void SignInSimulation::hidden(bool isHidden) {
    // The callback takes the opposite sense, whether the game is visible: hidden(true) calls it
    // with false.
    if (onHideUnity) onHideUnity(!isHidden);
}

void SignInSimulation::Init(std::function<void()> onInitComplete, std::function<void(bool)> hide) {
    calls.push_back("Init");
    // A second start without a hide callback keeps the first one's: the game stays paused
    // behind the SDK's screens whoever started it last.
    if (hide) onHideUnity = std::move(hide);
    later([this, onInitComplete] {
        // Completion is reported on failure as well; only `initialized` tells the two apart.
        initialized = !control.initFails;
        if (onInitComplete) onInitComplete();
    });
}

void SignInSimulation::ActivateApp() {
    calls.push_back("ActivateApp");
    AnalyticsRecord::append(RecordService, "activateApp", nlohmann::ordered_json::object());
}

void SignInSimulation::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                                   const nlohmann::ordered_json& parameters) {
    calls.push_back("LogAppEvent " + logEvent);
    AnalyticsRecord::append(RecordService, "logAppEvent",
                            {{"name", logEvent},
                             {"valueToSum", valueToSum ? nlohmann::ordered_json(*valueToSum) : nullptr},
                             {"parameters", parameters}});
}

// Scripted outcomes call `decide` before this returns. With Panel it returns at once and `decide`
// runs when a button is clicked or the panel is destroyed unanswered.
void SignInSimulation::ask(const std::string& provider, const Account& account,
                           std::function<void(Choice)> decide) {
    switch (control.outcome) {
        case Outcome::Accept:
            return decide(Choice::Allow);
        case Outcome::Refuse:
            return decide(Choice::Cancel);
        case Outcome::Error:
            return decide(Choice::Fail);
        case Outcome::Panel:
            break;
    }
    // `panel` holds a single handle, so one left from an earlier attempt is closed before the new
    // one takes its place.
    SystemPanelHost::close(panel);
    hidden(true);
    // A restart destroys the panel unanswered: the attempt counts as cancelled.
    panel = SystemPanelHost::open("SignInPanel", [this, decide] {
        hidden(false);
        decide(Choice::Cancel);
    });
    SystemPanelHost::setText(panel, "Title", "Sign in with " + provider);
    SystemPanelHost::setText(panel, "Account", accountLine(account));
    for (const auto& [button, choice] :
         {std::pair{"AllowBtn", Choice::Allow}, std::pair{"CancelBtn", Choice::Cancel},
          std::pair{"FailBtn", Choice::Fail}}) {
        // `choice` is copied into the handler because the list it comes from is gone by the time
        // of a click.
        SystemPanelHost::onClick(panel, button, [this, decide, choice = choice] {
            SystemPanelHost::close(panel);
            // The handle is cleared and the game shown again before `decide` runs, so a decision
            // that starts another log-in can open a new panel without this handler wiping its
            // handle.
            panel = {};
            hidden(false);
            decide(choice);
        });
    }
}

void SignInSimulation::LogInWithReadPermissions(std::vector<std::string> permissions,
                                                std::function<void(const LoginResult&)> callback) {
    std::string line = "LogIn";
    for (const auto& p : permissions) line += " " + p;
    calls.push_back(line);
    // The latency applies twice, once before the question and once before the result: with
    // latencyFrames 3, two waits of 3 are queued.
    later([this, callback] {
        ask("Facebook", control.facebook, [this, callback](Choice choice) {
            LoginResult result;
            // Allow without an account id falls through to the last branch and reports a cancelled
            // log-in. Failing or cancelling leaves an earlier log-in in place, since `loggedIn` is
            // set only here.
            if (choice == Choice::Allow && control.facebook.id) {
                const std::string id = *control.facebook.id;
                loggedIn = AccessToken{id, SocialToken::issue(kFacebook, id)};
                result.accessToken = loggedIn;
                // The granted list is fixed and does not depend on the permissions asked for.
                result.RawResult = R"({"granted_permissions":"public_profile"})";
            } else if (choice == Choice::Fail) {
                result.Error = "The log-in failed.";
            } else {
                result.Cancelled = true;
                result.RawResult = R"({"cancelled":true})";
            }
            later([callback, result] { callback(result); });
        });
    });
}

void SignInSimulation::API(std::string query, HttpMethod method,
                           std::function<void(const GraphResult&)> callback) {
    calls.push_back(std::string("API ") + (method == HttpMethod::GET ? "GET " : "POST ") + query);
    // The query text is only recorded; the answer holds at most the account's id and name.
    later([this, callback] {
        GraphResult result;
        const Account& a = control.facebook;
        // The log-in is checked when the answer is made, so a LogOut() during the wait turns the
        // query into an error.
        if (control.graph == GraphAnswer::Error || !loggedIn) {
            result.Error = "The graph query failed.";
        } else {
            // The id appears only for GraphAnswer::Ok. Any other answer that is not Error gives
            // the name alone, which lets a reply without an id be tried.
            if (control.graph == GraphAnswer::Ok && a.id) result.ResultDictionary["id"] = *a.id;
            if (a.name) result.ResultDictionary["name"] = *a.name;
            result.RawResult = result.ResultDictionary.dump();
        }
        callback(result);
    });
}

void SignInSimulation::LogOut() {
    calls.push_back("LogOut");
    // Takes effect at once, with no delay and no callback.
    loggedIn.reset();
}

std::optional<Profile> SignInSimulation::CurrentProfile() {
    if (!loggedIn) return std::nullopt;
    const Account& a = control.facebook;
    // Built from the scripted account at each call, so edits to `control` show without a new
    // log-in. Missing fields become empty strings.
    return Profile{a.id.value_or(""), a.givenName.value_or(""), a.middleName.value_or(""),
                   a.familyName.value_or(""), a.email.value_or("")};
}

std::shared_ptr<AppleAuthManager> SignInSimulation::makeAppleManager() {
    calls.push_back("AppleManager");
    // weak_from_this() needs the simulation to be owned by a shared_ptr, as install() arranges;
    // otherwise the manager starts with no owner and ignores log-ins.
    auto manager = std::make_shared<AppleManager>(weak_from_this());
    manager->selfRef = manager;
    // The list is read back through lock(), so the caller's pointer is what keeps the manager
    // alive.
    managers.push_back(manager);
    return manager;
}

void SignInSimulation::revokeNow() {
    // Each living manager only queues its notice, which the game sees at that manager's next
    // Update(). appleState is not changed, so credential queries answer as before.
    for (auto& weak : managers)
        if (auto manager = weak.lock()) manager->revokeNow();
}

}  // namespace sdk
