#include "ui/UIHelp.h"

#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/data/DataMng.h"
#include "monetization/FlyCashUI.h"
#include "ui/BaseUI.h"
#include "ui/NoticeUIOpenEventParams.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

Vastrel::UI::BaseUI* UIHelp::Open(std::string_view uiName) {
    return Open(std::make_shared<UIOpenEventParams>(std::string(uiName)));
}

Vastrel::UI::BaseUI* UIHelp::Open(std::shared_ptr<UIOpenEventParams> openParam) {
    auto* manager = Vastrel::UI::UIManager::Instance();
    return manager ? manager->OpenUI(openParam) : nullptr;
}

void UIHelp::Close(std::string_view uiName) {
    auto* manager = Vastrel::UI::UIManager::Instance();
    if (!manager) return;
    if (Vastrel::UI::BaseUI* ui = manager->GetUIByName(uiName))
        ui->Close().detach("UIHelp.Close " + ui->uiName);
}

void UIHelp::ShowTip(const std::string& msg) {
    Open(std::make_shared<UIOpenEventParams>(std::string(UIName::TipUI), 0, msg, "", std::any(),
                                             std::nullopt));
}

void UIHelp::Prompt(const std::string& content, const std::string& title, std::function<void()> onOK,
                    std::optional<std::string> okBtnText) {
    auto params = std::make_shared<NoticeUIOpenEventParams>();
    params->uiName = UIName::NoticeUI;
    params->Title = title;
    params->Content = content;
    params->OnOK = std::move(onOK);
    params->OKText = okBtnText.value_or("OK");
    Open(params);
}

void UIHelp::OpenWaiting() {
    Open(UIName::WaitingUI);
}
void UIHelp::CloseWaiting() {
    Close(UIName::WaitingUI);
}

void UIHelp::UpdateLogicCashToDisplay() {
    FlyCashUI::CurDisplayCash = DataMng::Instance().PlayerData.Cash;
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(TavoEventName::UpdateCashBar);
}

}  // namespace Quorrel
