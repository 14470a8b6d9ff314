/*
 * Asks for the last confirmation before a cloud save or load and then carries it out. OnCreate
 * binds the widgets; afterwards one of the two init methods sets the direction, the wording, the
 * summary and the arrows. OnOk reads the direction back from isSave, so an init method has to run
 * before the player confirms. The buttons share canClick, which stays lowered while a save runs
 * and is raised again if it fails.
 */
#include "online/SaveLoadConfirmUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/registry/LogicMng.h"
#include "online/SaveLoadTexts.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(SaveLoadConfirmUI);

using Vastrel::UI::UIBind;

void SaveLoadConfirmUI::OnCreate() {
    BaseUI::OnCreate();
    const char* owner = "SaveLoadConfirmUI";
    panelBg = UIBind::Get<engine::Image>(node(), "panelBg", owner);
    contentText = UIBind::Get<engine::Text>(node(), "contentText", owner);
    lvText = UIBind::Get<engine::Text>(node(), "lvText", owner);
    coinText = UIBind::Get<engine::Text>(node(), "coinText", owner);
    timeText = UIBind::Get<engine::Text>(node(), "timeText", owner);
    okBtnText = UIBind::Get<engine::Text>(node(), "okBtnText", owner);
    redArrow = UIBind::Child(node(), "redArrow", owner);
    greenArrow = UIBind::Child(node(), "greenArrow", owner);
    coinRedArrow = UIBind::Child(node(), "coinRedArrow", owner);
    coinGreenArrow = UIBind::Child(node(), "coinGreenArrow", owner);
    okBtn = UIBind::Get<engine::Button>(node(), "okBtn", owner);
    cancelBtn = UIBind::Get<engine::Button>(node(), "cancelBtn", owner);
    closeBtn = UIBind::Get<engine::Button>(node(), "closeBtn", owner);
    UIBind::Click(okBtn, [this] { OnOk(); });
    // Cancel and close ignore taps while a save is running, because OnOk has lowered canClick by
    // then.
    for (engine::Button* button : {cancelBtn, closeBtn})
        UIBind::Click(button, [this] {
            if (canClick) closeUI();
        });
}

void SaveLoadConfirmUI::initSaveView() {
    isSave = true;
    if (contentText) contentText->setText("Save this progress to cloud?");
    if (okBtnText) okBtnText->setText("Save");
    const auto& cloud = LogicMng::Instance().CloudSaveLogic;
    const auto local = cloud.getLocalDisplayJObject();
    SaveLoadTexts::fill(local, timeText, lvText, coinText);
    // Saving makes the local progress the incoming side and the cloud copy the replaced one;
    // initLoadView passes them the other way round.
    showArrows(local, cloud.getCloudDisplayJObject());
}

void SaveLoadConfirmUI::initLoadView() {
    isSave = false;
    if (contentText) contentText->setText("Continue with this progress?");
    if (okBtnText) okBtnText->setText("Load");
    const auto& cloud = LogicMng::Instance().CloudSaveLogic;
    const auto incoming = cloud.getCloudDisplayJObject();
    // Without a cloud summary the three texts keep their current content.
    if (incoming.is_object()) SaveLoadTexts::fill(incoming, timeText, lvText, coinText);
    showArrows(incoming, cloud.getLocalDisplayJObject());
}

void SaveLoadConfirmUI::showArrows(const Vastrel::Data::Json& incoming, const Vastrel::Data::Json& replaced) {
    // Without a cloud summary both numbers count as missing, which hides the four arrows even
    // though the local side has values.
    const bool hasCloud = LogicMng::Instance().CloudSaveLogic.getCloudDisplayJObject().is_object();
    const auto number = [&](const Vastrel::Data::Json& summary, const char* member) {
        return hasCloud ? CloudSaveLogic::displayNumber(summary, member) : std::nullopt;
    };
    // Saving level 12 over a cloud copy at level 10 shows greenArrow; loading that cloud copy over
    // the local level 12 shows redArrow.
    SaveLoadTexts::arrows(number(incoming, CloudSaveLogic::SAVECLOUD_LV),
                          number(replaced, CloudSaveLogic::SAVECLOUD_LV), greenArrow, redArrow);
    SaveLoadTexts::arrows(number(incoming, CloudSaveLogic::SAVECLOUD_COINS),
                          number(replaced, CloudSaveLogic::SAVECLOUD_COINS), coinGreenArrow, coinRedArrow);
}

void SaveLoadConfirmUI::OnOk() {
    if (!canClick) return;
    canClick = false;
    if (isSave) {
        // The static coroutine takes a Ref rather than `this`, because it uses the screen again
        // after the wait.
        run(OnSaveOk(engine::Ref<SaveLoadConfirmUI>(this)), "SaveLoadConfirmUI save");
        return;
    }
    // Nothing is awaited on this path, so taps are accepted again as soon as the call returns.
    LogicMng::Instance().CloudSaveLogic.loadFromCloud();
    canClick = true;
}

engine::Task<void> SaveLoadConfirmUI::OnSaveOk(engine::Ref<SaveLoadConfirmUI> self) {
    const bool saved = co_await BehindWaiting(LogicMng::Instance().CloudSaveLogic.saveToCloud());
    if (!saved) {
        // The failure prompt is on screen; the packed copy waits for another try.
        self->canClick = true;
        co_return;
    }
    auto* manager = Vastrel::UI::UIManager::Instance();
    // A finished save ends both screens: the hub first, if the manager still finds it, then this
    // one. Close is called directly instead of closeUI, so closeAction does not run here.
    if (manager && manager->GetUIByName(UIName::SaveLoadUI)) UIHelp::Close(UIName::SaveLoadUI);
    self->Close().detach("SaveLoadConfirmUI.Close");
}

}  // namespace Quorrel
