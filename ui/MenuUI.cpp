/*
 * Drives the menu screen from opening to closing. The controls are looked up at creation; each
 * opening with valid parameters then wires the clicks, loads the stored settings into the switches
 * and sets the face. A switch change runs a setter that updates the shared setting data, saves it
 * and, for music, sound and notifications, acts on it. The ways to the quit screen and the help
 * pages are coroutines that start closing the menu, wait briefly and open the next screen.
 */
#include "ui/MenuUI.h"

#include "engine/core/Log.h"
#include "engine/net/UrlEscape.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/config/AppConfig.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/LevelQuitUI.h"
#include "ui/IconSwitch.h"
#include "ui/MenuUIOpenEventParams.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"
#include "ui/UIUtil2.h"

namespace Quorrel {

ENGINE_COMPONENT(MenuUI);

using Vastrel::UI::UIBind;

namespace {

// Old handlers are cleared before the new one is added because this runs at each opening; without
// that, one tap after three openings would run the setter and save three times. A missing switch
// is skipped.
void bindSwitch(IconSwitch* s, bool status, std::function<void(bool)> handler) {
    if (!s) return;
    s->SetStatus(status);
    s->onChange.removeAll();
    s->onChange.add(std::move(handler));
}

void saveSettings() {
    DataMng::Instance().SettingData.Save();
}

}  // namespace

void MenuUI::OnCreate() {
    BaseUI::OnCreate();
    HomeObj = UIBind::Child(node(), "HomeObj", "MenuUI");
    RestoreObj = UIBind::Child(node(), "RestoreObj", "MenuUI");
    HomeBtn = UIBind::Get<engine::Button>(node(), "HomeBtn", "MenuUI");
    HelpBtn = UIBind::Get<engine::Button>(node(), "HelpBtn", "MenuUI");
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", "MenuUI");
    RestoreBtn = UIBind::Get<engine::Button>(node(), "RestoreBtn", "MenuUI");
    SaveLoadBtn = UIBind::Get<engine::Button>(node(), "SaveLoadBtn", "MenuUI");
    MusicSwitch = UIBind::Get<IconSwitch>(node(), "MusicSwitch", "MenuUI");
    SoundSwitch = UIBind::Get<IconSwitch>(node(), "SoundSwitch", "MenuUI");
    VibrateSwitch = UIBind::Get<IconSwitch>(node(), "VibrateSwitch", "MenuUI");
    NotificationSwitch = UIBind::Get<IconSwitch>(node(), "NotificationSwitch", "MenuUI");
    TextTitle = UIBind::Get<engine::Text>(node(), "TextTitle", "MenuUI");
    RulesBtn = UIBind::Get<engine::Button>(node(), "RulesBtn", "MenuUI", false);
    UIBind::Click(RulesBtn, [this] { OnHelp(); });
}

void MenuUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    // The cast also gives null for null data, so both that and a wrong type end here, before any
    // listener or text is touched.
    auto* params = dynamic_cast<MenuUIOpenEventParams*>(data.get());
    if (!params) {
        engine::Log::error("MenuUI Init Fail");
        return;
    }
    AddListeners();
    InitSwitch();
    updateInfo(params->MenuOpenFrom);
}

void MenuUI::AddListeners() {
    UIBind::Click(HomeBtn, [this] { OnMain(); });
    // HelpBtn starts the feedback mail; the help pages hang on RulesBtn instead.
    UIBind::Click(HelpBtn, [this] { SendMail(); });
    UIBind::Click(CloseBtn, [this] { Close().detach("MenuUI close"); });
    UIBind::Click(RestoreBtn, [this] { OnRestore(); });
}

void MenuUI::InitSwitch() {
    auto& settings = DataMng::Instance().SettingData;
    bindSwitch(MusicSwitch, settings.Music, [this](bool on) { SetMusic(on); });
    bindSwitch(SoundSwitch, settings.Sound, [this](bool on) { SetSound(on); });
    bindSwitch(VibrateSwitch, settings.Vibrate, [this](bool on) { SetVibrate(on); });
    bindSwitch(NotificationSwitch, settings.Notification(), [this](bool on) { SetNotification(on); });
    UIBind::Click(SaveLoadBtn, [this] { OnSaveLoadBtnClick(); });
}

void MenuUI::updateInfo(MenuOpenFrom from) {
    // Both level values give the same face: DCGame, like RegularGame, makes home false, so HomeObj
    // shows, RestoreBtn hides and the title reads Paused.
    const bool home = from == MenuOpenFrom::Home;
    if (HomeObj) HomeObj->setActive(!home);
    if (RestoreBtn) RestoreBtn->node()->setActive(home);
    if (TextTitle) TextTitle->setText(home ? "Settings" : "Paused");
    // The level gate does not depend on the face and includes the unlock level itself: with an
    // unlock at 10, level 9 hides the button and level 10 shows it.
    if (SaveLoadBtn)
        SaveLoadBtn->node()->setActive(DataMng::Instance().PlayerData.Level >=
                                       CloudSaveLogic::SaveLoadUnlockLevel());
}

void MenuUI::SetMusic(bool isOpen) {
    auto& settings = DataMng::Instance().SettingData;
    settings.Music = isOpen;
    saveSettings();
    // Muted, not stopped: turned on again, the track is heard where it stands.
    Vastrel::AudioMng::Instance()->SetMusicMute(!settings.Music);
}

void MenuUI::SetSound(bool isOpen) {
    auto& settings = DataMng::Instance().SettingData;
    settings.Sound = isOpen;
    saveSettings();
    // The setting stores "on" and the audio manager stores "muted", hence the inversion.
    Vastrel::AudioMng::Instance()->isMuteSound = !settings.Sound;
}

void MenuUI::SetVibrate(bool isOpen) {
    DataMng::Instance().SettingData.Vibrate = isOpen;
    saveSettings();
}

void MenuUI::SetNotification(bool isOpen) {
    DataMng::Instance().SettingData.SetNotification(isOpen);
    saveSettings();
    // Turning the switch off just stores the choice; turning it on also goes to
    // OpenSettingNotification.
    if (isOpen) LogicMng::Instance().TurnOnNotificationLogic.OpenSettingNotification();
}

void MenuUI::OnMain() {
    // The flow is static and takes a Ref, so its coroutine frame carries its own handle to the
    // menu across the wait instead of a bare this.
    run(MainFlow(engine::Ref<MenuUI>(this)), "MenuUI home");
}

namespace {

// Given to the quit screen as its quit action. It captures nothing, so it does not depend on the
// menu still existing. The life is deducted before the level is quit, and the interstitial is
// started last and not awaited, so the home screen is requested without waiting for it.
void quitFromMenu() {
    DataMng::Instance().PlayerData.gameDelLife();
    GameCtrl::Instance().Quit(true);
    UIHelp::Open(UIName::MainUI);
    LogicMng::Instance().AdLogic.ShowInterstitial(InterstitialAdFrom::LevelQuit).detach("interstitial");
}

}  // namespace

engine::Task<void> MenuUI::MainFlow(engine::Ref<MenuUI> self) {
    self->Close().detach("MenuUI close");
    // The close is detached, so this fixed wait, not the end of the close, decides when the quit
    // screen opens.
    co_await Vastrel::AsyncHelp::Delay(0.3f);
    auto* quit = dynamic_cast<LevelQuitUI*>(UIHelp::Open(UIName::LevelQuitUI));
    if (!quit) co_return;
    quit->quitGame = quitFromMenu;
    // The close action runs later, when either screen may be gone, so it holds Refs and tests each
    // before use.
    engine::Ref<MenuUI> menu = self;
    engine::Ref<LevelQuitUI> quitRef(quit);
    quit->closeAction = [menu, quitRef] {
        if (menu && menu->resumeGame) menu->resumeGame();
        if (quitRef) quitRef->closeAction = nullptr;
    };
}

void MenuUI::OnHelp() {
    run(HelpFlow(engine::Ref<MenuUI>(this)), "MenuUI help");
}

engine::Task<void> MenuUI::HelpFlow(engine::Ref<MenuUI> self) {
    self->Close().detach("MenuUI close");
    co_await Vastrel::AsyncHelp::Delay(0.3f);
    UIHelp::Open(UIName::HelpUI);
}

void MenuUI::OnRestore() {
    UIUtil2::OnRestore();
}

void MenuUI::OnSaveLoadBtnClick() {
    LogicMng::Instance().CloudSaveLogic.openSaveLoadUI();
}

std::string MenuUI::MailSubject(const std::string& provider, int version, const std::string& id) {
    return std::string(Vastrel::AppConfig::ContactInfo::Subject) + " Feedback --- provider(" + provider +
           ") version(" + std::to_string(version) + ") playerId(" + id + ")";
}

std::string MenuUI::MailBody(const std::string& provider, int version, const std::string& id) {
    // The mail carries two versions: the number passed in and the app version the platform
    // reports.
    const engine::DeviceInfo device = engine::currentPlatform().device();
    // Fourteen line breaks leave the player room to write above the facts.
    return "My suggestion is: " + std::string(14, '\n') +
           "Please don\u2019t delete the important info below!\nProvider: " + provider +
           "\nversion: " + std::to_string(version) + "\nPlayerId: " + id +
           "\nGame Version: " + device.appVersion + "\nSystem Info: " + device.operatingSystem +
           "\nDevice Info: " + device.model + "\nTimezone: " + GetCurrentTimeZone() +
           "\nScreen Resolution: " + std::to_string(device.screenWidth) + " x " +
           std::to_string(device.screenHeight) + "\nSystem Language: " + device.language;
}

void MenuUI::SendMail() {
    const std::string provider = Vastrel::Util::IapProviderName(Vastrel::Util::GetIapProvider());
    const std::string id = DataMng::Instance().PlayerData.Id();
    const int version = Vastrel::AppConfig::Version;
    // Subject and body are escaped one by one before the link is put together: an ampersand or
    // line break in the text must not break the query, while the ? and & that separate the fields
    // must stay as they are.
    const std::string subject = EscapeUrl(MailSubject(provider, version, id));
    const std::string body = EscapeUrl(MailBody(provider, version, id));
    const bool opened = engine::currentPlatform().openUrl(
        "mailto:" + Vastrel::AppConfig::ContactInfo::Email() + "?subject=" + subject + "&body=" + body);
    engine::Log::info(subject);
    engine::Log::info(body);
    engine::Log::info(GetCurrentTimeZone());
    if (!opened) {
        // Without a mail program the tap would otherwise seem to do nothing.
        engine::Log::warning("MenuUI SendMail: no mail program could open the feedback mail");
        UIHelp::ShowTip("No mail program was found");
    }
}

std::string MenuUI::EscapeUrl(const std::string& str) {
    return engine::escapeUrlComponent(str);
}

std::string MenuUI::GetCurrentTimeZone() {
    return engine::currentPlatform().device().timeZoneId;
}

}  // namespace Quorrel
