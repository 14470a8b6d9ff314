#include "monetization/ShopUI.h"

#include "engine/ui/Text.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(ShopUI);

using Vastrel::UI::UIBind;

void ShopUI::OnCreate() {
    BaseUI::OnCreate();
    TitleText = UIBind::Get<engine::Text>(node(), "TitleText", "ShopUI");
    BackBtn = UIBind::Get<engine::Button>(node(), "BackBtn", "ShopUI");
}

void ShopUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(BackBtn, [this] { BaseUI::Close().detach("ShopUI close"); });
}

}  // namespace Quorrel
