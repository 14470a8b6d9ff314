/*
 * Lets a signed-in player open the save or load selection, or sign out. OnCreate binds the widgets
 * and their taps, and Init picks the provider badge from the account's social type. The tap
 * handlers share canClick: OpenSelect lowers it while the selection is being opened and raises it
 * afterwards, whereas signing out leaves it lowered because the screen closes.
 */
#include "online/SaveLoadUI.h"

#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(SaveLoadUI);

using Vastrel::UI::UIBind;

void SaveLoadUI::OnCreate() {
    BaseUI::OnCreate();
    saveBtn = UIBind::Get<engine::Button>(node(), "saveBtn", "SaveLoadUI");
    loadBtn = UIBind::Get<engine::Button>(node(), "loadBtn", "SaveLoadUI");
    signOutBtn = UIBind::Get<engine::Button>(node(), "signOutBtn", "SaveLoadUI");
    closeBtn = UIBind::Get<engine::Button>(node(), "closeBtn", "SaveLoadUI");
    appleNode = UIBind::Child(node(), "appleNode", "SaveLoadUI");
    facebookNode = UIBind::Child(node(), "facebookNode", "SaveLoadUI");
    UIBind::Click(saveBtn, [this] {
        if (canClick) run(OpenSelect(engine::Ref<SaveLoadUI>(this), true), "SaveLoadUI save");
    });
    UIBind::Click(loadBtn, [this] {
        if (canClick) run(OpenSelect(engine::Ref<SaveLoadUI>(this), false), "SaveLoadUI load");
    });
    UIBind::Click(signOutBtn, [this] { OnSignOut(); });
    UIBind::Click(closeBtn, [this] {
        if (canClick) closeUI();
    });
}

void SaveLoadUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    // The two tests exclude each other, so at most one badge shows; a type other than these two
    // hides both.
    const SocialType type = LogicMng::Instance().AccountLogic.socialType;
    if (appleNode) appleNode->setActive(type == SocialType::Apple);
    if (facebookNode) facebookNode->setActive(type == SocialType::Facebook);
}

engine::Task<void> SaveLoadUI::OpenSelect(engine::Ref<SaveLoadUI> self, bool isSave) {
    self->canClick = false;
    // The answer is not needed: this screen stays open below the next one.
    co_await BehindWaiting(LogicMng::Instance().CloudSaveLogic.openCloudDataSelectUI(isSave));
    self->canClick = true;
}

void SaveLoadUI::OnSignOut() {
    if (!canClick) return;
    canClick = false;
    // The sign-out call comes before signOutAction, so a window opened by the action follows it.
    // Close is called directly instead of closeUI, so closeAction does not run on this path.
    LogicMng::Instance().AccountLogic.signOut();
    if (signOutAction) signOutAction();
    Close().detach("SaveLoadUI.Close");
}

}  // namespace Quorrel
