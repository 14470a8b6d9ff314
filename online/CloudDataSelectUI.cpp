/*
 * Compares local progress with the cloud copy and starts a save or a load between them. `Init`
 * fills both summaries, while `initSaveView` or `initLoadView` picks which action is visible.
 * `canClick` is shared by all three buttons: an action clears it before it starts, which blocks
 * further taps until the screen closes or a save reports that it did not go through.
 */
#include "online/CloudDataSelectUI.h"

#include "engine/ui/Text.h"
#include "foundation/registry/LogicMng.h"
#include "online/SaveLoadTexts.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(CloudDataSelectUI);

using Vastrel::UI::UIBind;

namespace {

// Accepts null, so a node absent from the layout is skipped.
void show(engine::Node* node, bool shown) {
    if (node) node->setActive(shown);
}

}  // namespace

void CloudDataSelectUI::OnCreate() {
    BaseUI::OnCreate();
    const char* owner = "CloudDataSelectUI";
    cloudTimeText = UIBind::Get<engine::Text>(node(), "cloudTimeText", owner);
    cloudLvText = UIBind::Get<engine::Text>(node(), "cloudLvText", owner);
    cloudCoinText = UIBind::Get<engine::Text>(node(), "cloudCoinText", owner);
    cloudDataNode = UIBind::Child(node(), "cloudDataNode", owner);
    cloudNoDataNode = UIBind::Child(node(), "cloudNoDataNode", owner);
    localTimeText = UIBind::Get<engine::Text>(node(), "localTimeText", owner);
    localLvText = UIBind::Get<engine::Text>(node(), "localLvText", owner);
    localCoinText = UIBind::Get<engine::Text>(node(), "localCoinText", owner);
    arrow = UIBind::Child(node(), "arrow", owner);
    arrowDown = UIBind::Child(node(), "arrowDown", owner);
    saveBtn = UIBind::Get<engine::Button>(node(), "saveBtn", owner);
    loadBtn = UIBind::Get<engine::Button>(node(), "loadBtn", owner);
    closeBtn = UIBind::Get<engine::Button>(node(), "closeBtn", owner);
    UIBind::Click(saveBtn, [this] {
        if (canClick) run(OnSave(engine::Ref<CloudDataSelectUI>(this)), "CloudDataSelectUI save");
    });
    // No `canClick` test is needed here, because `OnLoad` makes it itself.
    UIBind::Click(loadBtn, [this] { OnLoad(); });
    UIBind::Click(closeBtn, [this] {
        if (canClick) closeUI();
    });
}

void CloudDataSelectUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    const auto& cloud = LogicMng::Instance().CloudSaveLogic;
    const auto cloudSummary = cloud.getCloudDisplayJObject();
    // Anything but a JSON object counts as no cloud copy: the "no data" node replaces the summary
    // and Load cannot be pressed.
    const bool hasCloud = cloudSummary.is_object();
    if (hasCloud) SaveLoadTexts::fill(cloudSummary, cloudTimeText, cloudLvText, cloudCoinText);
    show(cloudDataNode, hasCloud);
    show(cloudNoDataNode, !hasCloud);
    if (loadBtn) loadBtn->interactable = hasCloud;
    SaveLoadTexts::fill(cloud.getLocalDisplayJObject(), localTimeText, localLvText, localCoinText);
}

// Sets all four nodes, as `initLoadView` does in reverse, so the views can be switched in any
// order.
void CloudDataSelectUI::initSaveView() {
    show(saveBtn ? saveBtn->node() : nullptr, true);
    show(arrow, true);
    show(loadBtn ? loadBtn->node() : nullptr, false);
    show(arrowDown, false);
}

void CloudDataSelectUI::initLoadView() {
    show(saveBtn ? saveBtn->node() : nullptr, false);
    show(arrow, false);
    show(loadBtn ? loadBtn->node() : nullptr, true);
    show(arrowDown, true);
}

engine::Task<void> CloudDataSelectUI::OnSave(engine::Ref<CloudDataSelectUI> self) {
    // Cleared before the first suspension, so a second tap cannot start another save while this
    // one waits.
    self->canClick = false;
    const bool done = co_await BehindWaiting(LogicMng::Instance().CloudSaveLogic.checkConfirmSaveToCloud());
    // The confirm screen is open, or the save is done.
    if (done)
        self->Close().detach("CloudDataSelectUI.Close");
    else
        self->canClick = true;
}

// Unlike the save, the check is a plain call with no result to await, so the waiting screen is
// opened and closed around it and this screen closes in every case.
void CloudDataSelectUI::OnLoad() {
    if (!canClick) return;
    canClick = false;
    UIHelp::OpenWaiting();
    LogicMng::Instance().CloudSaveLogic.checkConfirmLoadFromCloud();
    UIHelp::CloseWaiting();
    Close().detach("CloudDataSelectUI.Close");
}

}  // namespace Quorrel
