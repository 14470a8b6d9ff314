/*
 * Runs the shop as a screen of its own: it checks the connection, shows the list through
 * ShopCellList and plays the closing sequence. OnCreate builds the list object, Init starts each
 * opening, and the back button leads through the pop-out to AfterPopOut, which does the actual
 * closing. IsCanCtrl is off during the pop-out so that the sequence runs once.
 */
#include "monetization/ShopUI.h"

#include "engine/ui/Button.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/RewardedVideoUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"
#include "ui/UIScrollView.h"

namespace Quorrel {

ENGINE_COMPONENT(ShopUI);

using Vastrel::EventManager::TavoEventHandle;
using Vastrel::EventManager::TavoEventManager;
using Vastrel::UI::UIBind;

void ShopUI::OnCreate() {
    BaseUI::OnCreate();
    BackBtn = UIBind::Get<engine::Button>(node(), "BackBtn", "ShopUI");
    list = std::make_unique<ShopCellList>(UIBind::Get<UIScrollView>(node(), "m_listView", "ShopUI"), true);
}

void ShopUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    shopLogic = &LogicMng::Instance().ShopLogic;
    OldRemoveads = DataMng::Instance().PlayerData.IsRemoveAd();
    LogicMng::Instance().IAPLogic.Init(false);
    if (!Vastrel::Util::IsInternetReachable()) {
        UIHelp::Prompt("Please connect to the internet and try again.", "NETWORK UNAVAILABLE");
        // Leaves before the back button is bound or the list is filled, so an offline opening
        // shows just the prompt.
        Close().detach("ShopUI offline close");
        return;
    }
    // Comes before the list is built, because GetShopList asks OfferLogic whether an offer is
    // running.
    LogicMng::Instance().OfferLogic.OnOpenShop();
    IsCanCtrl = true;
    UIBind::Click(BackBtn, [this] { OnClickBack(); });
    PlayRefreshAni();
}

void ShopUI::PlayRefreshAni() {
    run(list->PlayRefreshAni(), "ShopUI pop-in");
}

void ShopUI::OnResume() {
    BaseUI::OnResume();
    // Rebuilds once when ads were removed since the last look, as that drops the no-ads entry from
    // the list. Recording the new state keeps later resumes from replaying the pop-in.
    if (!OldRemoveads && DataMng::Instance().PlayerData.IsRemoveAd()) {
        PlayRefreshAni();
        OldRemoveads = true;
    }
}

void ShopUI::RegisterEventMessage() {
    auto& bus = TavoEventManager::Instance();
    const auto handle = TavoEventHandle::bind<&ShopUI::OnRefreshShopList>(this);
    bus.UnRegisterEventMessage(TavoEventName::RefreshShopList, handle);
    bus.RegisterEventMessage(TavoEventName::RefreshShopList, handle);
}

void ShopUI::UnRegisterEventMessage() {
    TavoEventManager::Instance().UnRegisterEventMessage(
        TavoEventName::RefreshShopList, TavoEventHandle::bind<&ShopUI::OnRefreshShopList>(this));
}

void ShopUI::OnRefreshShopList(Vastrel::BaseEventParams*) {
    // Events are dropped while the screen is paused.
    if (!IsUiPause()) PlayRefreshAni();
}

void ShopUI::OnClickBack() {
    // A second tap during the pop-out would otherwise start another one and close the screen
    // twice.
    if (!IsCanCtrl) return;
    IsCanCtrl = false;
    // The pop-out calls back without knowing whether the screen still exists, hence the Ref and
    // its test.
    run(list->BackRefreshAni([self = engine::Ref<ShopUI>(this)] {
        if (self) self->AfterPopOut();
    }),
        "ShopUI pop-out");
}

void ShopUI::AfterPopOut() {
    // Reported for the full list alone; the "more" button has already reported the end of the
    // short one.
    if (shopLogic->NowShowListType == 1) CloseShopUITrackEvent().Trigger();
    auto& logic = LogicMng::Instance();
    // A player leaving with fewer than FreeCoinsBelow coins is offered a rewarded video, provided
    // one can be watched. It is opened before this screen starts to close.
    if (DataMng::Instance().PlayerData.Cash < FreeCoinsBelow && logic.AdLogic.CanWatchRV()) {
        if (auto* rv = dynamic_cast<RewardedVideoUI*>(UIHelp::Open(UIName::RewardedVideoUI)))
            rv->SetFrom(RewardedVideoUIFrom::CloseShop);
        logic.CheckPopupLogic.WillPopUI(std::string(UIName::RewardedVideoUI));
    }
    Close().detach("ShopUI close");
    IsCanCtrl = true;
}

}  // namespace Quorrel
