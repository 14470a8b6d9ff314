/*
 * Keeps an offer button in step with the offer rules by polling them once a second while the
 * component is enabled. Each poll updates the remaining time and switches the node's scale between
 * 1 and 0. A tap opens the offer screen and reports where the player came from.
 */
#include "monetization/OfferWidget.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/core/AppStartState.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace Quorrel {

ENGINE_COMPONENT(OfferWidget);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* kOwner = "OfferWidget";

}  // namespace

void OfferWidget::awake() {
    ShowLastTime = UIBind::Get<engine::Text>(node(), "ShowLastTime", kOwner);
    ShopItem = UIBind::Child(node(), "ShopItem", kOwner);
    ThisBtn = UIBind::Get<engine::Button>(node(), "ThisBtn", kOwner);
}

void OfferWidget::start() {
    UIBind::Click(ThisBtn, [this] { OnClick(); });
}

void OfferWidget::onEnable() {
    // Refreshed at once so the button is right without waiting for the first tick.
    Refresh();
    timer = Vastrel::TavoTimer::RepeaterTime(1, [this] { Refresh(); });
}

void OfferWidget::onDisable() {
    if (timer) timer->Cancel();
    timer.reset();
}

void OfferWidget::Refresh() {
    // Before the app has started the offer rules are left alone; a later tick picks the state up.
    if (!Vastrel::AppStartState::IsStarted) return;
    auto& offer = LogicMng::Instance().OfferLogic;
    const bool running = offer.isInOffer();
    if (ShopItem) ShopItem->setActive(running);
    if (running && ShowLastTime)
        ShowLastTime->setText(
            Vastrel::DisplayUtil::GetSecondsToSting(static_cast<int>(offer.getLeftTime() / 1000)));
    const float scale = running ? 1.0f : 0.0f;
    // The exact float comparison works because this method writes only 1 and 0. It limits the
    // forced layout to the moments when an offer starts or ends.
    if (node()->localScale().x == scale) return;
    node()->setLocalScale(scale);
    // A layout row sizes by its children's rects, not their scale: it is laid out again now.
    engine::LayoutGroup::forceLayout();
}

void OfferWidget::OnClick() {
    if (!isCanClick) return;
    UIHelp::Open("OfferUI");
    const auto* manager = Vastrel::UI::UIManager::Instance();
    const std::vector<std::string> stack = manager ? manager->GetStackUINames() : std::vector<std::string>{};
    OpenLimitedSaleUITrackEvent e;
    // "MainUI" anywhere in the stack counts as the home page. Without a manager the stack is empty
    // and the source is reported as the game button.
    e.From = std::find(stack.begin(), stack.end(), "MainUI") != stack.end()
                 ? OpenLimitedSaleUIFrom::MainButton
                 : OpenLimitedSaleUIFrom::GameButton;
    e.Trigger();
}

}  // namespace Quorrel
