/*
 * Turns short static calls into parameter objects and passes them to the live screen manager. The
 * opening helpers all end in the Open overload that takes parameters, which is where a missing
 * manager is handled. The coin helpers work on the shown count, which is kept apart from the
 * wallet, and the shop helpers set the list before they report the opening.
 */
#include "ui/UIHelp.h"

#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/FlyCashOpenEventParams.h"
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
    // Callers have to accept null: there may be no manager, or the manager may fail to open the
    // screen.
    return manager ? manager->OpenUI(openParam) : nullptr;
}

void UIHelp::Close(std::string_view uiName) {
    auto* manager = Vastrel::UI::UIManager::Instance();
    if (!manager) return;
    // The lookup covers the open stack only, so a screen that is already hidden is left alone.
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
    // The count is set before the event goes out, so a bar that redraws on the event reads the new
    // value.
    FlyCashUI::CurDisplayCash = DataMng::Instance().PlayerData.Cash;
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(TavoEventName::UpdateCashBar);
}

namespace {

// Takes the shared pointer by value, so the coroutine's frame keeps the parameters alive while it
// is suspended.
engine::Task<void> flyOn(std::shared_ptr<FlyCashOpenEventParams> params) {
    auto* manager = Vastrel::UI::UIManager::Instance();
    auto* shown = manager ? manager->GetUIByName(UIName::FlyCashUI) : nullptr;
    // A closing overlay counts as gone: reopening it keeps it up for this flight.
    if (!shown || shown->IsClosing()) shown = UIHelp::Open(params);
    auto* overlay = dynamic_cast<FlyCashUI*>(shown);
    if (!overlay) co_return;  // no overlay template: the shown count stays as it was
    auto fly = overlay->Fly(params);
    co_await fly;
}

}  // namespace

engine::Task<void> UIHelp::FlyCash(int cashNum, bool isForceUpdate, CashBarType type,
                                   engine::Node* startPoint, int flyCount) {
    auto params = std::make_shared<FlyCashOpenEventParams>();
    params->CashNum = cashNum;
    params->IsForceUpdate = isForceUpdate;
    params->Type = type;
    params->StartPoint = startPoint;
    params->FlyCount = flyCount;
    return flyOn(std::move(params));
}

Vastrel::UI::BaseUI* UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom from, int type) {
    ShopLogic& shop = LogicMng::Instance().ShopLogic;
    // This must come before TrackShopOpened, which picks its event by the list stored here. With
    // type -1 and a current list of 0, the list stays 0 and the simple shop event is sent.
    if (type >= 0) shop.NowShowListType = type;
    TrackShopOpened(from);
    return Open(UIName::ShopUI);
}

void UIHelp::TrackShopOpened(OpenShopUIFrom from) {
    if (LogicMng::Instance().ShopLogic.NowShowListType != 0) {
        OpenShopUITrackEvent e;
        e.From = from;
        e.Trigger();
    } else {
        OpenSimpleShopUITrackEvent e;
        e.From = from;
        e.Trigger();
    }
}

}  // namespace Quorrel
