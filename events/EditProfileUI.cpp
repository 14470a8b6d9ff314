/*
 * Runs the profile window: it fills a name field and a row of avatar cells from AvatarData, lets
 * the player change both, and passes the result to AvatarLogic on confirm. OnCreate() binds the
 * nodes; Init() wires the handlers and rebuilds the view. Until confirm, edits live only in
 * InputName and selectIndex, so closing by CloseBtn drops them. canClick gates the handlers, and
 * CloseUI() clears it so that nothing reacts while the window closes.
 */
#include "events/EditProfileUI.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "events/AvatarLogic.h"
#include "events/AvatarSelectItem.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIUtil.h"

namespace Quorrel {

ENGINE_COMPONENT(EditProfileUI);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "EditProfileUI";
}

std::string EditProfileUI::CutName(const std::string& text) {
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        // Only a lead byte starts a character; continuation bytes are 10xxxxxx.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
        // The test sees the count before this character is added, so it fires at the lead byte of
        // character 16. Twenty two-byte letters fill 40 bytes; the sixteenth starts at offset 30,
        // and the first 30 bytes are returned.
        if (characters++ == maxNameLength) return text.substr(0, at);
    }
    return text;
}

void EditProfileUI::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    BaseUI::configure(properties, context);
    spriteArray = properties.value("spriteArray", spriteArray);
    item = properties.value("item", item);
}

void EditProfileUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* n = node();
    CloseBtn = UIBind::Get<engine::Button>(n, "CloseBtn", kOwner);
    InputName = UIBind::Get<engine::InputField>(n, "InputName", kOwner);
    RandomBtn = UIBind::Get<engine::Button>(n, "RandomBtn", kOwner);
    AvatarGroup = UIBind::Child(n, "AvatarGroup", kOwner);
    ConfirmBtn = UIBind::Get<engine::Button>(n, "ConfirmBtn", kOwner);
}

void EditProfileUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(CloseBtn, [this] { CloseUI(); });
    UIBind::Click(RandomBtn, [this] { onRandomBtnClick(); });
    UIBind::Click(ConfirmBtn, [this] { onConfirmBtnClick(); });
    if (InputName) {
        // Cleared first, or a second Init() would leave the field with two listeners.
        InputName->onValueChanged.removeAll();
        InputName->onValueChanged.add([this](const std::string& text) { onInputEnd(text); });
    }
    initView();
}

void EditProfileUI::initView() {
    const auto& profile = DataMng::Instance().AvatarData;
    headList.clear();
    selectIndex = -1;
    if (AvatarGroup)
        headList = Vastrel::UI::UIUtil::AddChildrenInLayoutGroup<AvatarSelectItem>(AvatarGroup, item,
                                                                                   int(spriteArray.size()));
    // Avatar numbers start at 1 and cell indexes at 0, so a saved AvatarIndex of 3 marks cell 2.
    // With no match selectIndex stays -1 and confirming keeps the saved number.
    for (size_t i = 0; i < headList.size(); ++i) {
        const int number = int(i) + 1;
        const bool chosen = number == profile.AvatarIndex;
        if (chosen) selectIndex = int(i);
        headList[i]->InitData(number, chosen);
        headList[i]->onTap = [this, i] { onSelectItem(int(i)); };
    }
    if (InputName) InputName->setText(profile.AvatarName);
}

void EditProfileUI::onInputEnd(const std::string& text) {
    engine::Log::info("<color=green>EditProfileUI-->onInputEnd</color> " + text);
    if (!canClick || !InputName) return;
    std::string cut = CutName(text);
    // Cutting an already cut name changes nothing, so the size test ends the chain should
    // setText() raise the change event again.
    if (cut.size() < text.size()) InputName->setText(std::move(cut));
}

void EditProfileUI::onRandomBtnClick() {
    if (!canClick || !InputName) return;
    InputName->setText(LogicMng::Instance().AvatarLogic.GetRandomNickName());
}

void EditProfileUI::onSelectItem(int index) {
    if (!canClick || index < 0 || index >= int(headList.size())) return;
    // Deselecting first makes SetSelect(true) the last call even when the chosen cell is tapped
    // again.
    if (selectIndex >= 0 && selectIndex < int(headList.size()))
        headList[size_t(selectIndex)]->SetSelect(false);
    selectIndex = index;
    headList[size_t(index)]->SetSelect(true);
}

void EditProfileUI::onConfirmBtnClick() {
    if (!canClick) return;
    const auto& profile = DataMng::Instance().AvatarData;
    const std::string typed = InputName ? InputName->text() : std::string();
    // An empty field keeps the saved name.
    const std::string name = typed.empty() ? profile.AvatarName : typed;
    const int number = selectIndex >= 0 && selectIndex < int(headList.size())
                           ? headList[size_t(selectIndex)]->avatarIndex
                           : profile.AvatarIndex;
    LogicMng::Instance().AvatarLogic.ChangeNickNameAndAvatarIndex(name, number);
    CloseUI();
}

void EditProfileUI::CloseUI() {
    // Only the tap that closes the window runs the caller's step: a second tap while it
    // closes must not start the step again.
    if (!canClick) return;
    canClick = false;
    SetInteractable(false);
    Close().detach("EditProfileUI close");
    // Emptied before the call, so a step that assigns a new closeAction does not have it wiped
    // afterwards.
    auto action = std::move(closeAction);
    closeAction = nullptr;
    if (action) action();
}

}  // namespace Quorrel
