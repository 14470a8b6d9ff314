/*
 * Plays coins flying from a start point into a coin bar, then counts that bar up.
 * `CurDisplayCash`, the process-wide shown count, jumps to the end value as a flight starts, so
 * ordinary bars follow the event at once while the overlay's bar animates over the saved range.
 * Flights may overlap: `sameTimeCount` tracks them, and the last to finish closes the overlay.
 * Init must mark the overlay's bars before a flight sends the event, or they would jump too.
 */
#include "monetization/FlyCashUI.h"

#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/core/UpdateCashBarEventParams.h"
#include "foundation/data/DataMng.h"
#include "monetization/CashBarWidget.h"
#include "monetization/FlyCashOpenEventParams.h"
#include "ui/BaseUI.h"
#include "ui/UIBind.h"
#include "ui/UIManager.h"
#include "ui/UIUtil.h"

namespace Quorrel {

ENGINE_COMPONENT(FlyCashUI);

using Vastrel::UI::UIBind;

namespace {

void playSound(const char* name) {
    if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound(name, 0.02f);
}

engine::Vec2 worldCentre(const engine::Node* n) {
    // The rectangle's middle in local space, then transformed: {0, 0, 100, 40} gives (50, 20)
    // before the transform.
    const engine::Rect r = n->rect();
    return n->localToWorld().apply({r.x + r.width / 2, r.y + r.height / 2});
}

}  // namespace

void FlyCashUI::OnCreate() {
    BaseUI::OnCreate();
    WithPlusCashBar = UIBind::Get<CashBarWidget>(node(), "WithPlusCashBar", "FlyCashUI");
    NoPlusCashBar = UIBind::Get<CashBarWidget>(node(), "NoPlusCashBar", "FlyCashUI");
    CashObj = UIBind::Child(node(), "CashObj", "FlyCashUI");
    if (CashObj) CashObj->setActive(false);
    if (WithPlusCashBar) {
        // Kept because a flight may move and resize the bar; each placement starts again from
        // these values.
        withPlusHome = WithPlusCashBar->node()->localPosition();
        withPlusSize = WithPlusCashBar->node()->size();
    }
    if (NoPlusCashBar) {
        noPlusHome = NoPlusCashBar->node()->localPosition();
        noPlusSize = NoPlusCashBar->node()->size();
    }
}

// Puts the bar back to its created size and place, then looks from the back of `uiStack` for an
// active screen with an active coin bar and covers the first one found. With no manager or no such
// bar, it stays at home.
void FlyCashUI::placeOverBarBeneath(CashBarWidget& bar) const {
    engine::Node* own = bar.node();
    const bool withPlus = &bar == WithPlusCashBar;
    const auto resize = [own](engine::Vec2 size) {
        own->setSizeWithCurrentAnchors(0, size.x);
        own->setSizeWithCurrentAnchors(1, size.y);
    };
    resize(withPlus ? withPlusSize : noPlusSize);
    own->setLocalPosition(withPlus ? withPlusHome : noPlusHome);
    auto* manager = Vastrel::UI::UIManager::Instance();
    if (!manager) return;
    for (auto it = manager->uiStack.rbegin(); it != manager->uiStack.rend(); ++it) {
        const Vastrel::UI::BaseUI* screen = *it;
        if (screen == this || !screen->node()->activeInHierarchy()) continue;
        std::vector<CashBarWidget*> bars;
        screen->node()->getAllInChildren<CashBarWidget>(bars);
        for (const CashBarWidget* beneath : bars) {
            if (!beneath->node()->activeInHierarchy()) continue;
            resize(beneath->node()->size());
            // Moves by the distance between the centres, so the two nodes may have different
            // pivots: centres at (100, 50) and (130, 80) shift the bar by (30, 30). The resize
            // comes first because the size affects the centre.
            own->setPosition(own->position() + worldCentre(beneath->node()) - worldCentre(own));
            return;
        }
    }
}

void FlyCashUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    for (CashBarWidget* bar : {WithPlusCashBar, NoPlusCashBar}) {
        if (!bar) continue;
        bar->IsInFlyCashUI = true;
        bar->UpdateInfo();
    }
}

void FlyCashUI::FollowWallet() {
    // Its address serves as the handler's owner, so the registration belongs to no overlay
    // instance.
    static const int owner = 0;
    Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
        TavoEventName::UpdateCashBar,
        Vastrel::EventManager::TavoEventHandle::keyed(&owner, "wallet", [](Vastrel::BaseEventParams* p) {
            // An event without this parameter type leaves the count alone.
            if (auto* spent = dynamic_cast<Vastrel::UpdateCashBarEventParams*>(p))
                CurDisplayCash = spent->Cash;
        }));
}

engine::Task<void> FlyCashUI::Fly(std::shared_ptr<FlyCashOpenEventParams> openParam) {
    return FlyFlow(engine::Ref<FlyCashUI>(this), std::move(openParam));
}

engine::Task<void> FlyCashUI::FlyFlow(engine::Ref<FlyCashUI> self,
                                      std::shared_ptr<FlyCashOpenEventParams> openParam) {
    ++self->sameTimeCount;
    self->fromCash = CurDisplayCash;
    // With 100 shown, a flight of 50 runs 100 to 150, and one of 20 started during it runs 150 to
    // 170, because the shared count moves before any waiting. A forced update ends at the wallet's
    // count instead.
    self->toCash =
        openParam->IsForceUpdate ? DataMng::Instance().PlayerData.Cash : CurDisplayCash + openParam->CashNum;
    CurDisplayCash = self->toCash;
    // The fields follow the latest fly; this fly counts over its own range.
    const int from = self->fromCash, to = self->toCash;
    // The bars of the screens jump to the new count at once; the overlay's bars ignore it.
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(TavoEventName::UpdateCashBar);

    const bool withPlus = openParam->Type == CashBarType::WithPlusButton;
    if (self->WithPlusCashBar) self->WithPlusCashBar->node()->setActive(withPlus);
    if (self->NoPlusCashBar) self->NoPlusCashBar->node()->setActive(!withPlus);
    CashBarWidget* bar = withPlus ? self->WithPlusCashBar : self->NoPlusCashBar;
    engine::Ref<CashBarWidget> flying(bar);
    if (bar) self->placeOverBarBeneath(*bar);

    playSound("coin_fly");
    engine::Node* start = openParam->StartPoint.tryGet();
    const engine::Vec2 startPos = start ? start->position() : self->node()->position();
    // Read after the placement, which moves the bar and its coin icon with it. Without an icon the
    // coins return to where they started.
    const engine::Vec2 finishPos = bar && bar->CoinObj ? bar->CoinObj->position() : startPos;
    self->FlyManyCashes(startPos, finishPos, openParam->FlyCount, 0.3f);

    // Coins land about 0.8 to 1.3 s from here (random release and delay, growth, flight), so the
    // count starts just ahead of the first. With its 0.5 s and the pause after it, a flight takes
    // about 2 s.
    co_await Vastrel::AsyncHelp::Delay(0.7f);
    if (flying) {
        auto count = flying->AddCash(from, to);
        co_await count;
    }
    co_await Vastrel::AsyncHelp::Delay(0.8f);

    // With two overlapping flights, the first to finish leaves 1 and waits below; the second
    // reaches 0 and closes, and then both waits can end.
    if (--self->sameTimeCount <= 0) self->BaseUI::Close().detach("FlyCashUI close");
    auto together = Vastrel::AsyncHelp::WaitUntil([self] { return !self || self->sameTimeCount <= 0; });
    co_await together;
}

void FlyCashUI::FlyManyCashes(engine::Vec2 startPos, engine::Vec2 finishPos, int count, float totalTime) {
    engine::Ref<FlyCashUI> self(this);
    for (int i = 0; i < count; ++i) {
        Vastrel::TavoTimer::RegisterOnceTime(engine::UnseededRandom::range(0.0f, totalTime),
                                             [self, startPos, finishPos] {
                                                 if (self) self->FlyOneCash(startPos, finishPos);
                                             });
    }
}

void FlyCashUI::FlyOneCash(engine::Vec2 startPos, engine::Vec2 finishPos) {
    if (!CashObj) return;
    engine::Node* coin = Vastrel::UI::UIUtil::Clone(CashObj, node());
    coin->setActive(true);
    coin->setLocalScale(200);
    coin->setPosition(startPos);
    const engine::Vec2 burst{engine::UnseededRandom::range(-150.0f, 150.0f),
                             engine::UnseededRandom::range(-150.0f, 150.0f)};
    // Uses the local position after the coin was placed, so the burst spreads around the start
    // point.
    engine::Tweens::moveLocal(coin, coin->localPosition() + burst, 0.3);
    engine::Ref<engine::Node> ref(coin);
    engine::Tweens::scale(coin, 250, 0.3)
        .setDelay(engine::UnseededRandom::range(0.1f, 0.3f))
        .onComplete([ref, finishPos] {
            // The coin is a child of the overlay and may be gone before this stage begins.
            if (!ref) return;
            engine::Tweens::moveWorld(ref.get(), finishPos, 0.4);
            engine::Tweens::scale(ref.get(), 240, 0.4).onComplete([ref] {
                playSound("coin");
                if (ref) ref->destroy();
            });
        });
}

}  // namespace Quorrel
