/*
 * Checks the account logic against a simulated sign-in SDK, from the first attempt through
 * sign-out, revocation and a new launch. A test sets the simulation's controls, calls doSignIn and
 * then pumps frames, because Apple's answers are delivered only by the account's Update. Most
 * checks compare two states: the live one (socialId, socialType, token) and the record on disk.
 * Signing out clears the live state and the saved type, but the saved ids and names stay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "sdk/social/SocialToken.h"
#include "tests/online/SignInFixture.h"

namespace {

using Quorrel::SocialType;
using sdk::SignInSimulation;
using signintest::SignInTest;

// One attempt: the inputs first, then the state expected after it. Rows fill it by position, and
// neighbouring fields share a type, so two swapped values would still compile. Adding or moving a
// field means going through all rows.
struct Attempt {
    const char* name;
    SocialType provider;
    SignInSimulation::Outcome outcome;
    // The Apple rows leave this at Ok; the failures set here belong to Facebook attempts.
    SignInSimulation::GraphAnswer graph;
    // appleBare replaces Apple's answer with one that holds nothing but an id. appleSupported has
    // to be set before Init, the other two before doSignIn.
    bool online, appleBare, appleSupported;
    // Expected:
    const char* socialId;
    SocialType socialType;
    // The number in the saved record: 0 for signed out, 1 for Facebook, 2 for Apple.
    int savedType;
    const char* fbId;
    const char* appleId;
    // A "*" is saved when Apple signs in without giving an address.
    const char* appleEMail;
    // Stays "Old Name" unless Apple delivers a name.
    const char* appleName;
    // Title of the notice open at the end, or empty when there is none.
    const char* prompt;
};

constexpr auto Ok = SignInSimulation::GraphAnswer::Ok;
constexpr auto Accept = SignInSimulation::Outcome::Accept;

class SignInOutcomes : public SignInTest, public ::testing::WithParamInterface<Attempt> {};

TEST_P(SignInOutcomes, EachAttemptEndsWithOneFollowUpAndItsRecordAndPrompt) {
    const Attempt a = GetParam();
    engine::Settings::set(SignInSimulation::AppleSupportedSetting, a.appleSupported);
    // SetUp has already run Init, and Init keeps a manager it finds. Dropping it makes the second
    // Init go by this row's support setting.
    account().appleAuthManager.reset();
    account().Init();
    // A name from earlier, written to disk, shows whether an attempt overwrites it or leaves it
    // alone.
    other().AppleAccountName = "Old Name";
    other().Save();
    social->control.outcome = a.outcome;
    social->control.graph = a.graph;
    if (a.appleBare)
        social->control.apple = {"apple.bare", std::nullopt, std::nullopt,
                                 std::nullopt, std::nullopt, std::nullopt};
    if (!a.online) offline();

    int actions = 0;
    // The dash means the follow-up never ran; an empty string means it ran while no notice was
    // open.
    std::string promptAtAction = "-";
    account().loginAction = [&] {
        ++actions;
        promptAtAction = promptTitle();
    };
    account().doSignIn(a.provider);
    // A fixed number of frames instead of a wait for the sign-in, since failing rows never get
    // there. It also leaves time for an unwanted second follow-up to show up in the count.
    pump(30);

    EXPECT_EQ(account().socialId, a.socialId);
    EXPECT_EQ(account().socialType, a.socialType);
    EXPECT_EQ(account().checkSignIn(), a.socialType != SocialType::None);
    const auto saved = savedOther();
    // The default of -1 tells a missing entry from a saved 0.
    EXPECT_EQ(saved.value("socialSignInType", -1), a.savedType);
    EXPECT_EQ(saved.value("FacebookAccountId", ""), a.fbId);
    EXPECT_EQ(saved.value("AppleAccountId", ""), a.appleId);
    EXPECT_EQ(saved.value("AppleAccountEMail", ""), a.appleEMail);
    EXPECT_EQ(saved.value("AppleAccountName", ""), a.appleName);
    const bool apple = a.provider == SocialType::Apple;
    // Failed attempts get their follow-up as well. The one exception is Apple on a device without
    // support, where nothing happens and no notice appears.
    EXPECT_EQ(actions, apple && !a.appleSupported ? 0 : 1);
    // The follow-up must run first and the failure notice open after it, so the title was still
    // empty at that moment.
    if (std::string(a.prompt) == "SignIn") {
        EXPECT_EQ(promptAtAction, "") << "the failure prompt came before the follow-up";
    }
    EXPECT_EQ(promptTitle(), a.prompt);
}

// AppleWithoutEMailOrName shows the fallbacks together: type 2 and the id are saved, the address
// becomes "*" and the old name stays. The two spaces in "Robin  Ash" are part of the expected
// value and must not be tidied away.
INSTANTIATE_TEST_SUITE_P(
    SignIn, SignInOutcomes,
    ::testing::Values(Attempt{"NoNetwork", SocialType::Facebook, Accept, Ok, false, false, true, "",
                              SocialType::None, 0, "", "", "", "Old Name", "NETWORK UNAVAILABLE"},
                      Attempt{"SocialOk", SocialType::Facebook, Accept, Ok, true, false, true, "fb-10001",
                              SocialType::Facebook, 1, "fb-10001", "", "", "Old Name", ""},
                      Attempt{"Refused", SocialType::Facebook, SignInSimulation::Outcome::Refuse, Ok, true,
                              false, true, "", SocialType::None, 0, "", "", "", "Old Name", "SignIn"},
                      Attempt{"GraphError", SocialType::Facebook, Accept,
                              SignInSimulation::GraphAnswer::Error, true, false, true, "", SocialType::None,
                              0, "", "", "", "Old Name", "SignIn"},
                      Attempt{"NoId", SocialType::Facebook, Accept, SignInSimulation::GraphAnswer::NoId, true,
                              false, true, "", SocialType::None, 0, "", "", "", "Old Name", "SignIn"},
                      Attempt{"AppleOk", SocialType::Apple, Accept, Ok, true, false, true,
                              "000123.apple.robin", SocialType::Apple, 2, "", "000123.apple.robin",
                              "robin@privaterelay.example.org", "Robin  Ash", ""},
                      Attempt{"AppleWithoutEMailOrName", SocialType::Apple, Accept, Ok, true, true, true,
                              "apple.bare", SocialType::Apple, 2, "", "apple.bare", "*", "Old Name", ""},
                      Attempt{"AppleError", SocialType::Apple, SignInSimulation::Outcome::Error, Ok, true,
                              false, true, "", SocialType::None, 0, "", "", "", "Old Name", "SignIn"},
                      Attempt{"AppleUnsupported", SocialType::Apple, Accept, Ok, true, false, false, "",
                              SocialType::None, 0, "", "", "", "Old Name", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInTest, SignOutLogsOutOfTheSocialSdkOnlyAfterASocialSignInAndKeepsTheNames) {
    account().doSignIn(SocialType::Facebook);
    ASSERT_TRUE(pumpUntil([] { return account().checkSignIn(); }));
    account().signOut();
    EXPECT_EQ(std::count(social->calls.begin(), social->calls.end(), "LogOut"), 1);
    EXPECT_FALSE(account().checkSignIn());
    EXPECT_EQ(account().socialId, "");
    EXPECT_TRUE(account().socialToken().empty());
    // On disk only the type goes back to 0; the account id and name outlive the sign-out.
    auto saved = savedOther();
    EXPECT_EQ(saved.value("socialSignInType", -1), 0);
    EXPECT_EQ(saved.value("FacebookAccountId", ""), "fb-10001");
    EXPECT_EQ(saved.value("FacebookAccountName", ""), "Robin Ash");

    // Init runs again so that Apple sign-in is available under the new setting.
    engine::Settings::set(SignInSimulation::AppleSupportedSetting, true);
    account().Init();
    account().doSignIn(SocialType::Apple);
    ASSERT_TRUE(pumpUntil([] { return account().socialType == SocialType::Apple; }));
    account().signOut();
    // The list still holds the log-out from the Facebook part, so an unchanged 1 means Apple added
    // none.
    EXPECT_EQ(std::count(social->calls.begin(), social->calls.end(), "LogOut"), 1)
        << "no social log-out after Apple";
    saved = savedOther();
    EXPECT_EQ(saved.value("socialSignInType", -1), 0);
    EXPECT_EQ(saved.value("AppleAccountId", ""), "000123.apple.robin");
    // The two providers have separate entries, so signing in and out with Apple leaves the
    // Facebook id alone.
    EXPECT_EQ(saved.value("FacebookAccountId", ""), "fb-10001");
}

TEST_F(SignInTest, ARevocationSignsOutOfAppleOnlyAndInitAgainKeepsOneManager) {
    engine::Settings::set(SignInSimulation::AppleSupportedSetting, true);
    account().Init();
    account().Init();  // the restart in place runs it again
    // Init ran twice here, after the run in SetUp, yet the manager is created and its callback
    // registered once.
    EXPECT_EQ(std::count(social->calls.begin(), social->calls.end(), "AppleManager"), 1);
    EXPECT_EQ(std::count(social->calls.begin(), social->calls.end(), "AppleRevokedCallback"), 1);

    account().doSignIn(SocialType::Facebook);
    ASSERT_TRUE(pumpUntil([] { return account().checkSignIn(); }));
    social->revokeNow();
    pump(3);
    EXPECT_EQ(account().socialType, SocialType::Facebook)
        << "a revocation after a social sign-in changes nothing";
    EXPECT_EQ(savedOther().value("socialSignInType", -1), 1);

    // Signs in with Apple straight over the Facebook account, without a sign-out between.
    account().doSignIn(SocialType::Apple);
    ASSERT_TRUE(pumpUntil([] { return account().socialType == SocialType::Apple; }));
    social->revokeNow();
    // Steps the harness without the account's Update, so the revocation stays pending. The single
    // pump below calls Update once, and that delivers it.
    h->step(3);
    EXPECT_EQ(account().socialType, SocialType::Apple) << "Apple answers only through Update";
    pump(1);
    EXPECT_EQ(account().socialType, SocialType::None);
    EXPECT_EQ(savedOther().value("socialSignInType", -1), 0);
}

TEST_F(SignInTest, ThePanelHidesTheGameUntilAnsweredAndATokenProvesTheAccount) {
    social->control.outcome = SignInSimulation::Outcome::Panel;
    account().doSignIn(SocialType::Facebook);
    ASSERT_TRUE(pumpUntil([&] { return social->panelShown(); }));
    // Game time stands still while the panel is open and runs again as soon as the tap has
    // answered it. The waits count frames, so the pause does not hold them up.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(text("SignInPanel/Title"), "Sign in with Facebook");
    std::filesystem::create_directories("screenshots/cloud");
    EXPECT_TRUE(h->screenshot("screenshots/cloud/sign-in-panel.png"));
    ASSERT_TRUE(h->tap("SignInPanel/AllowBtn"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    ASSERT_TRUE(pumpUntil([] { return account().checkSignIn(); }));
    // The token is bound to the id: the same token fails for fb-10002.
    EXPECT_TRUE(sdk::SocialToken::verify(1, "fb-10001", account().socialToken()));
    EXPECT_FALSE(sdk::SocialToken::verify(1, "fb-10002", account().socialToken()));
}

TEST_F(SignInTest, PersonalDataIsLoggedOnlyInADebugBuildAndTheTokenNever) {
    for (const bool debug : {true, false}) {
        Vastrel::AppConfig::debugMode = debug;
        engine::Settings::set(SignInSimulation::AppleSupportedSetting, true);
        account().Init();
        // The log keeps its lines between rounds. The debug round leaves one behind, so only the
        // difference shows that the second round added nothing.
        const auto before = engine::Log::count(
            "<color=green>AccountLogic-->AppleSignInWith</color> robin@privaterelay.example.org");
        account().doSignIn(SocialType::Apple);
        ASSERT_TRUE(pumpUntil([] { return account().socialType == SocialType::Apple; }));
        EXPECT_EQ(engine::Log::count(
                      "<color=green>AccountLogic-->AppleSignInWith</color> robin@privaterelay.example.org") -
                      before,
                  debug ? 1u : 0u);
        // Counted over the whole log, with no starting value taken off, in both kinds of build.
        EXPECT_EQ(engine::Log::count(account().socialToken()), 0u);
        // Without this the next round's wait would end at once on the Apple type left from this
        // one.
        account().signOut();
    }
}

}  // namespace

namespace {

TEST_F(SignInTest, ANewLaunchStartsSignedOutWhateverTheRecordSays) {
    account().doSignIn(SocialType::Facebook);
    ASSERT_TRUE(pumpUntil([] { return account().checkSignIn(); }));
    EXPECT_EQ(savedOther().value("socialSignInType", -1), 1);

    // The next launch: a new registry over the same data folder.
    Quorrel::LogicMngHolderForTest().reset();
    // Makes the record come from disk again; the check below shows that the saved type was read
    // back. Since account() and other() look up their instance on each call, they reach the new
    // objects.
    Quorrel::DataMng::ResetForTest();
    EXPECT_EQ(other().socialSignInType, SocialType::Facebook);
    // The saved type alone does not sign anyone in: live id and token start empty.
    EXPECT_FALSE(account().checkSignIn());
    EXPECT_EQ(account().socialId, "");
    EXPECT_TRUE(account().socialToken().empty());
}

}  // namespace
