#include "monetization/FlyCashUI.h"

#include "engine/core/Wait.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/core/UpdateCashBarEventParams.h"
#include "foundation/data/DataMng.h"
#include "monetization/FlyCashOpenEventParams.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(FlyCashUI);

void FlyCashUI::OnCreate() {
    BaseUI::OnCreate();
    WithPlusCashBar = Vastrel::UI::UIBind::Child(node(), "WithPlusCashBar", "FlyCashUI");
    NoPlusCashBar = Vastrel::UI::UIBind::Child(node(), "NoPlusCashBar", "FlyCashUI");
    for (engine::Node* bar : {WithPlusCashBar, NoPlusCashBar})
        Vastrel::UI::UIBind::Get<engine::Text>(bar, "CashTxt", "FlyCashUI");
}

void FlyCashUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    for (engine::Node* bar : {WithPlusCashBar, NoPlusCashBar})
        if (bar) bar->setActive(false);
}

void FlyCashUI::FollowWallet() {
    static const int owner = 0;
    Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
        TavoEventName::UpdateCashBar,
        Vastrel::EventManager::TavoEventHandle::keyed(&owner, "wallet", [](Vastrel::BaseEventParams* p) {
            if (auto* spent = dynamic_cast<Vastrel::UpdateCashBarEventParams*>(p))
                CurDisplayCash = spent->Cash;
        }));
}

engine::Task<void> FlyCashUI::Fly(std::shared_ptr<FlyCashOpenEventParams> openParam) {
    return FlyFlow(engine::Ref<FlyCashUI>(this), std::move(openParam));
}

engine::Task<void> FlyCashUI::FlyFlow(engine::Ref<FlyCashUI> self,
                                      std::shared_ptr<FlyCashOpenEventParams> openParam) {
    FlyCashUI* ui = self.get();
    ++ui->sameTimeCount;
    ui->fromCash = CurDisplayCash;
    ui->toCash =
        openParam->IsForceUpdate ? DataMng::Instance().PlayerData.Cash : CurDisplayCash + openParam->CashNum;
    CurDisplayCash = ui->toCash;
    // The other bars jump to the new count at once; only the overlay's own bar would count up.
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(TavoEventName::UpdateCashBar);
    ui->showBar(openParam->Type, ui->toCash);

    auto frame = engine::nextFrame();
    co_await frame;
    ui = self.get();
    if (--ui->sameTimeCount == 0) ui->BaseUI::Close().detach("FlyCashUI close");
    // Flights that ended in the same frame complete together, at its end.
    while (self.get()->sameTimeCount > 0) {
        auto wait = engine::endOfFrame();
        co_await wait;
    }
}

engine::Node* FlyCashUI::barOf(CashBarType type) const {
    return type == CashBarType::NoPlusButton ? NoPlusCashBar : WithPlusCashBar;
}

void FlyCashUI::showBar(CashBarType type, int count) {
    engine::Node* shown = barOf(type);
    for (engine::Node* bar : {WithPlusCashBar, NoPlusCashBar})
        if (bar) bar->setActive(bar == shown);
    if (!shown) return;
    if (engine::Node* text = shown->findDeep("CashTxt"))
        if (auto* label = text->get<engine::Text>()) label->setText(std::to_string(count));
}

}  // namespace Quorrel
