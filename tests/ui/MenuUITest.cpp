/*
 * Drives the settings menu through the home fixture and checks its title, buttons, switches and
 * feedback mail. A case sets the level, build mode or stored settings first, opens the menu, then
 * taps by node path or calls a switch directly. Results are read from the node tree, the settings
 * file, the audio manager or the platform's list of opened URLs. The fixture also records
 * SetNotification events, so a case can tell a switch that only shows a value from one that raises
 * a change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Settings.h"
#include "engine/net/UrlEscape.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/AudioMng.h"
#include "tests/ui/HomeFixture.h"
#include "ui/IconSwitch.h"
#include "ui/MenuUI.h"
#include "ui/MenuUIOpenEventParams.h"
#include "ui/TipUI.h"
#include "ui/UIHelp.h"

namespace {

using Quorrel::MenuOpenFrom;

class MenuUITest : public hometest::HomeTest {
  protected:
    void SetUp() override {
        HomeTest::SetUp();
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "SetNotification",
            Vastrel::Track::TrackListener::keyed(this, "spy-notify", [this](Vastrel::Track::TrackEvent& e) {
                // An event without the field counts as false, so the length of the vector still
                // gives the number of events raised.
                notifications.push_back(e.ToJson().value("IsNotification", false));
            }));
    }
    void TearDown() override { HomeTest::TearDown(); }
    // A menu that does not become ready is recorded as a failure but the case goes on, because
    // GoogleTest's fatal assertions need a function that returns void. The cast gives null if the
    // opened screen is of another class.
    Quorrel::MenuUI* open(MenuOpenFrom from) {
        auto* menu = dynamic_cast<Quorrel::MenuUI*>(
            Quorrel::UIHelp::Open(std::make_shared<Quorrel::MenuUIOpenEventParams>(from)));
        EXPECT_TRUE(ready("MenuUI"));
        return menu;
    }
    // A missing node counts as not shown, and so does an active node under an inactive parent. A
    // false result therefore does not tell which of these it was.
    bool shown(const std::string& path) {
        engine::Node* n = h->find(path);
        return n && n->activeInHierarchy();
    }
    // The path is asked for with the live settings object, so the tests need not know the file's
    // name.
    static std::filesystem::path settingsFile() {
        return Vastrel::Data::StorageHelp::GetDataFilePath(Quorrel::DataMng::Instance().SettingData);
    }
    /// The settings as saved on disk.
    static Vastrel::Data::Json savedSettings() {
        // Reads the file afresh on each call, so a value changed only in memory does not appear
        // here.
        return Vastrel::Data::StorageHelp::ReadFile(Quorrel::DataMng::Instance().SettingData)
            .value_or(nullptr);
    }

    std::vector<bool> notifications;
};

// One opening of the menu and the face expected of it: where it was opened and at which level,
// then the title and whether each of the three buttons is visible. The last two fields have
// defaults so that ordinary rows can leave them out.
struct Face {
    MenuOpenFrom from;
    int level;
    const char* title;
    bool home, restore, saveLoad;
    /// A tester's "SaveLoadUnlockLevel", read only by a debug build.
    std::optional<int> unlockOverride = std::nullopt;
    // Copied to AppConfig::debugMode before the menu opens; false checks that the override above
    // is then ignored.
    bool debugBuild = true;
};

class MenuFaces : public MenuUITest, public ::testing::WithParamInterface<Face> {};

TEST_P(MenuFaces, TitleAndButtonsFollowWhereTheMenuWasOpened) {
    const Face f = GetParam();
    player().Level = f.level;
    Vastrel::AppConfig::debugMode = f.debugBuild;
    // Written only for rows that carry a value, since any stored number, even 0, would be an
    // override.
    if (f.unlockOverride) engine::Settings::set("SaveLoadUnlockLevel", *f.unlockOverride);
    open(f.from);
    EXPECT_EQ(text("MenuUI/Panel/TextTitle"), f.title);
    EXPECT_EQ(shown("MenuUI/Panel/HomeObj/HomeBtn"), f.home);
    EXPECT_EQ(shown("MenuUI/Panel/RestoreObj/RestoreBtn"), f.restore);
    EXPECT_EQ(shown("MenuUI/Panel/SaveLoadBtn"), f.saveLoad);
}

// The third and fourth rows stand on either side of level 99999: save/load is hidden at 99998 and
// shown at 99999. The last two rows differ only in the build: at level 1 an override of 1 shows
// the button in a debug build and changes nothing in the other.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuFaces,
    ::testing::Values(Face{MenuOpenFrom::Home, 1, "Settings", false, true, false},
                      Face{MenuOpenFrom::RegularGame, 57, "Paused", true, false, false},
                      Face{MenuOpenFrom::Home, 99998, "Settings", false, true, false},
                      Face{MenuOpenFrom::RegularGame, 99999, "Paused", true, false, true},
                      Face{MenuOpenFrom::Home, 1, "Settings", false, true, true, 1},
                      Face{MenuOpenFrom::Home, 1, "Settings", false, true, false, 1, false}));

TEST_F(MenuUITest, AnotherParameterClassLeavesTheLastFace) {
    open(MenuOpenFrom::Home);
    Quorrel::UIHelp::Close("MenuUI");
    // Gives the closing time to finish, so that the next call is a new opening and not a request
    // for a menu still on screen.
    h->step(30);
    // Opening by name alone passes no MenuUIOpenEventParams, so the menu is told no place and must
    // keep the Home face.
    Quorrel::UIHelp::Open("MenuUI");
    h->step(30);
    EXPECT_EQ(text("MenuUI/Panel/TextTitle"), "Settings");
    EXPECT_FALSE(shown("MenuUI/Panel/HomeObj"));
}

TEST_F(MenuUITest, OpeningShowsTheStoredSettingsWithoutSavingOrRaising) {
    auto& settings = Quorrel::DataMng::Instance().SettingData;
    // Two settings are off and two stay on, so switches that all showed one fixed state would
    // fail.
    settings.Music = false;
    settings.Vibrate = false;
    // With the file gone beforehand, finding it after the opening can only mean that something
    // saved.
    std::filesystem::remove(settingsFile());
    Quorrel::MenuUI* menu = open(MenuOpenFrom::Home);
    EXPECT_FALSE(menu->MusicSwitch->Status());
    EXPECT_TRUE(menu->SoundSwitch->Status());
    EXPECT_FALSE(menu->VibrateSwitch->Status());
    EXPECT_TRUE(menu->NotificationSwitch->Status());
    EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "opening saved the settings";
    EXPECT_TRUE(notifications.empty());
}

// `name` is both the switch's node under the panel and the suffix of the test's name; `field` is
// its key in the saved settings.
struct SwitchCase {
    const char* name;
    const char* field;
};

class MenuSwitches : public MenuUITest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(MenuSwitches, EachTapSetsAndSavesItsSetting) {
    const SwitchCase c = GetParam();
    open(MenuOpenFrom::Home);
    const std::string path = std::string("MenuUI/Panel/") + c.name;
    ASSERT_TRUE(h->tap(path));
    h->step();
    // The fallback is the opposite of the expected value, here and after the second tap, so a
    // missing key fails the check.
    EXPECT_EQ(savedSettings().value(c.field, true), false);
    EXPECT_TRUE(shown(path + "/CloseBG"));
    ASSERT_TRUE(h->tap(path));
    h->step();
    EXPECT_EQ(savedSettings().value(c.field, false), true);
    EXPECT_TRUE(shown(path + "/OpenBG"));
}

// GoogleTest needs unique names made of letters, digits and underscores, which the node names are.
INSTANTIATE_TEST_SUITE_P(Menu, MenuSwitches,
                         ::testing::Values(SwitchCase{"MusicSwitch", "Music"},
                                           SwitchCase{"SoundSwitch", "Sound"},
                                           SwitchCase{"VibrateSwitch", "Vibrate"},
                                           SwitchCase{"NotificationSwitch", "Notification"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuUITest, MusicMutesTheRunningTrackWithoutStoppingIt) {
    auto* audio = Vastrel::AudioMng::Instance();
    // The track starts before the menu opens, so there is a source to mute. A switch that stopped
    // the music would also clear or change playingMusic.
    audio->PlayMusic("bgm");
    h->step();
    Quorrel::MenuUI* menu = open(MenuOpenFrom::Home);
    menu->MusicSwitch->Change();
    ASSERT_NE(audio->musicAudioSource, nullptr);
    EXPECT_TRUE(audio->musicAudioSource->mute());
    EXPECT_EQ(audio->playingMusic, "bgm");
    menu->MusicSwitch->Change();
    EXPECT_FALSE(audio->musicAudioSource->mute());
    EXPECT_EQ(audio->playingMusic, "bgm");

    menu->SoundSwitch->Change();
    EXPECT_TRUE(audio->isMuteSound);
    menu->SoundSwitch->Change();
    EXPECT_FALSE(audio->isMuteSound);
}

// No frame passes between the two changes or before the check, so each change must raise its event
// at once: off gives false, then on gives true.
TEST_F(MenuUITest, NotificationsOffAndOnRaiseTwice) {
    Quorrel::MenuUI* menu = open(MenuOpenFrom::Home);
    menu->NotificationSwitch->Change();
    menu->NotificationSwitch->Change();
    EXPECT_EQ(notifications, (std::vector<bool>{false, true}));
    EXPECT_EQ(top(), "MenuUI") << "the GP build opens no guide";
}

// The escaped texts decode back to exactly what the player's mail app must show, and a
// device fact holding URL syntax stays inside the body.
TEST_F(MenuUITest, FeedbackMailDecodesToTheExactSubjectAndBody) {
    // The space, "&" and "=" would split the query or leave a raw space if the body were not
    // escaped.
    h->platform().info.model = "Phone &cc=x";
    player().SetId("");
    open(MenuOpenFrom::Home);
    ASSERT_TRUE(h->tap("MenuUI/Panel/HelpBtn"));
    h->step();
    ASSERT_EQ(h->platform().openedUrls.size(), 1u);
    const std::string url = h->platform().openedUrls.back();
    const std::string head = "mailto:support@quorrel.example.org?";
    // A backward search limited to position 0 can match only at the start, so this is a prefix
    // test.
    ASSERT_EQ(url.rfind(head, 0), 0u) << url;
    const std::string query = url.substr(head.size());
    ASSERT_EQ(std::count(query.begin(), query.end(), '&'), 1)
        << "only the field separator stays raw: " << query;
    const size_t amp = query.find('&');
    ASSERT_EQ(query.rfind("subject=", 0), 0u);
    ASSERT_EQ(query.compare(amp, 6, "&body="), 0);
    EXPECT_EQ(query.find(' '), std::string::npos);
    // The split comes before the decoding, since a decoded "&" would look like the separator.
    // "subject=" is 8 characters long and "&body=" is 6, which gives the offsets.
    const std::string subject = engine::unescapeUrlComponent(query.substr(8, amp - 8));
    const std::string body = engine::unescapeUrlComponent(query.substr(amp + 6));

    const std::string id = player().Id();
    ASSERT_FALSE(id.empty()) << "the first mail creates the id";
    EXPECT_EQ(subject, "Quorrel Feedback --- provider(GP) version(9) playerId(" + id + ")");
    EXPECT_EQ(
        body,
        "My suggestion is: \n\n\n\n\n\n\n\n\n\n\n\n\n\nPlease don\u2019t delete the important info below!\n"
        "Provider: GP\nversion: 9\nPlayerId: " +
            id +
            "\nGame Version: 1.0.0\nSystem Info: Linux\nDevice Info: Phone &cc=x\nTimezone: Europe/London\n"
            "Screen Resolution: 1080 x 1920\nSystem Language: English");

    // The id now exists, so an equal second mail also shows that the first one's id was kept.
    ASSERT_TRUE(h->tap("MenuUI/Panel/HelpBtn"));
    h->step();
    ASSERT_EQ(h->platform().openedUrls.size(), 2u) << "each tap composes the mail afresh";
    EXPECT_EQ(h->platform().openedUrls[1], url);
}

// A device without a mail program takes no mail: the player learns why nothing opened, and
// a device with one shows no such tip.
TEST_F(MenuUITest, FeedbackMailWithoutAMailProgramTellsThePlayer) {
    for (const bool opener : {false, true}) {
        SCOPED_TRACE(opener ? "mail program present" : "no mail program");
        h->platform().urlOpenerPresent = opener;
        // The platform keeps its list between rounds, so it is emptied for the count to cover this
        // round alone.
        h->platform().openedUrls.clear();
        open(MenuOpenFrom::Home);
        ASSERT_TRUE(h->tap("MenuUI/Panel/HelpBtn"));
        h->step();
        EXPECT_EQ(h->platform().openedUrls.size(), opener ? 1u : 0u);
        auto* tip = dynamic_cast<Quorrel::TipUI*>(ui().GetUIByName("TipUI"));
        ASSERT_EQ(tip != nullptr, !opener);
        if (tip) {
            EXPECT_EQ(tip->ShowMsgText->text(), "No mail program was found");
        }
        // A tip left from the first round would still be found in the second, where none is
        // expected.
        h->step(120);  // the tip has gone
        Quorrel::UIHelp::Close("MenuUI");
        h->step(30);
    }
}

// The curly quote is three bytes in UTF-8 and each byte is escaped by itself, giving %E2%80%99. A
// space becomes %20, not "+".
TEST(MenuUrlEscape, SpacesBreaksAndFieldSyntaxArePercentEncoded) {
    EXPECT_EQ(engine::escapeUrlComponent("a b\nc&d=e?f"), "a%20b%0Ac%26d%3De%3Ff");
    EXPECT_EQ(engine::escapeUrlComponent("don\u2019t"), "don%E2%80%99t");
    EXPECT_EQ(engine::unescapeUrlComponent("don%E2%80%99t%20x"), "don\u2019t x");
}

}  // namespace
