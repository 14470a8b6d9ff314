#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"
#include "ui/MenuOpenFrom.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class IconSwitch;

/// The menu "MenuUI" with two faces: "Settings" from the home screen (with restore purchases)
/// and "Paused" from a level (with the way home through the quit screen). Both carry the four
/// setting switches, the feedback mail, the help pages and the cloud save.
class MenuUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(MenuUI)

    engine::Node* HomeObj = nullptr;
    engine::Node* RestoreObj = nullptr;
    engine::Button* HomeBtn = nullptr;
    engine::Button* HelpBtn = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Button* RestoreBtn = nullptr;
    engine::Button* SaveLoadBtn = nullptr;
    IconSwitch* MusicSwitch = nullptr;
    IconSwitch* SoundSwitch = nullptr;
    IconSwitch* VibrateSwitch = nullptr;
    IconSwitch* NotificationSwitch = nullptr;
    engine::Text* TextTitle = nullptr;
    /// Opens the help pages; our template binds it, so the rules are reachable from the menu.
    engine::Button* RulesBtn = nullptr;
    /// Run when the quit screen opened from this menu is closed without quitting; no caller sets it.
    std::function<void()> resumeGame;

    void OnCreate() override;
    /// Anything but MenuUIOpenEventParams logs "MenuUI Init Fail" and leaves the last face.
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;

    void AddListeners();
    /// Shows the stored settings without raising their change events.
    void InitSwitch();
    void updateInfo(MenuOpenFrom from);

    void SetMusic(bool isOpen);
    void SetSound(bool isOpen);
    void SetVibrate(bool isOpen);
    void SetNotification(bool isOpen);

    /// Leaves the level through the quit screen; started, not awaited.
    void OnMain();
    void OnHelp();
    void OnRestore();
    void OnSaveLoadBtnClick();
    /// Composes the feedback mail afresh and hands it to the device's mail app; tells the player
    /// with a tip when no mail program could take it.
    void SendMail();

    static std::string EscapeUrl(const std::string& str);
    static std::string GetCurrentTimeZone();
    /// The mail's subject and body before escaping.
    static std::string MailSubject(const std::string& provider, int version, const std::string& id);
    static std::string MailBody(const std::string& provider, int version, const std::string& id);

  private:
    static engine::Task<void> MainFlow(engine::Ref<MenuUI> self);
    static engine::Task<void> HelpFlow(engine::Ref<MenuUI> self);
};

}  // namespace Quorrel
