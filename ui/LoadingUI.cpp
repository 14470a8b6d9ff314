/*
 * Drives the start-up progress bar and hands over to the game when it is full. Milestones arrive
 * as LoadingAnimTo events and the end of loading as AppOpen; both lead to DoLoadingProgressTo,
 * which keeps a single tween alive. The completion of a tween that leaves the bar at 1 calls
 * EnterGame, so the bar itself decides when the screen is left.
 */
#include "ui/LoadingUI.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/LoadingAnimToEventParams.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/DataMngHelp.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(LoadingUI);

void LoadingUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* bar = node()->findDeep("progress");
    engine::Node* label = node()->findDeep("progressText");
    progress = bar ? bar->get<engine::Image>() : nullptr;
    progressText = label ? label->get<engine::Text>() : nullptr;
    if (!progress || !progressText)
        engine::Log::error("LoadingUI: the template lacks progress or progressText");
}

void LoadingUI::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    BaseUI::configure(properties, context);
    aniTime = properties.value("aniTime", aniTime);
}

void LoadingUI::RegisterEventMessage() {
    RegisterEvents();
    Show(0);
}

void LoadingUI::RegisterEvents() {
    // Registered once per screen: the buses are emptied by a restart, which makes a new screen.
    if (registered) return;
    // Set before the listeners are added, so a repeated RegisterEventMessage only redraws the bar
    // at 0 and does not add them twice.
    registered = true;
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        TrackEventType::AppOpen, Vastrel::Track::TrackListener::bind<&LoadingUI::OnAppOpen>(this),
        Vastrel::Track::TrackEventMng::Priority::Low);
    Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
        TavoEventName::LoadingAnimTo,
        Vastrel::EventManager::TavoEventHandle::bind<&LoadingUI::onLoadingAnimToEvent>(this));
}

void LoadingUI::Show(float fill) {
    if (progress) progress->setFillAmount(fill);
    // Truncated rather than rounded, so a fill of 0.999 reads 99% and 100% appears only with a
    // full bar.
    if (progressText)
        progressText->setText("Loading " + std::to_string(static_cast<int>(std::trunc(fill * 100.0f))) + "%");
}

void LoadingUI::onLoadingAnimToEvent(Vastrel::BaseEventParams* obj) {
    // Parameters of another type, or null, make the cast give null and the event is ignored.
    if (auto* params = dynamic_cast<LoadingAnimToEventParams*>(obj)) DoLoadingProgressTo(params->progress);
}

void LoadingUI::DoLoadingProgressTo(float target) {
    target = std::clamp(target, 0.0f, 1.0f);
    // The running tween is stopped first, or two of them would write the same bar. The new one
    // starts from the fill reached so far.
    if (tween.valid() && tween.isActive()) tween.kill(false);
    if (!progress) return;
    const float from = progress->fillAmount();
    // The time grows with the distance: with aniTime 1, going from 0.3 to 0.8 takes 0.5 seconds. A
    // target below the current fill would give a negative time, which becomes 0.
    const float seconds = std::max(0.0f, (target - from) * aniTime);
    tween = engine::Tweens::to([this] { return progress->fillAmount(); }, [this](float v) { Show(v); },
                               target, seconds)
                .setTarget(node());
    tween.onComplete([this] {
        // Milestones use this same method, so the fill is checked: a tween that ends at 0.6 must
        // not enter the game.
        if (progress->fillAmount() >= 1) EnterGame();
    });
}

void LoadingUI::OnAppOpen(Vastrel::Track::TrackEvent&) {
    EndOfLoading(this).detach("LoadingUI end of loading");
}

engine::Task<void> LoadingUI::EndOfLoading(engine::Ref<LoadingUI> self) {
    if (LogicMng::Instance().UpdateAppLogic.ShowIfNeeded()) {
        // A store-update prompt lies over this screen, so the bar waits until the loading screen
        // is on top again. With no prompt shown there is no wait.
        co_await Vastrel::AsyncHelp::WaitUntil(IsLoadingOnTop);
    }
    self->DoLoadingProgressTo(1);
}

bool LoadingUI::IsLoadingOnTop() {
    auto* manager = Vastrel::UI::UIManager::Instance();
    // A missing manager counts as not on top, so the wait goes on.
    return manager && manager->GetTopUIName().value_or("") == UIName::LoadingUI;
}

void LoadingUI::EnterGame() {
    // The close is started but not awaited; the next screen or level is set going right after it.
    BaseUI::Close().detach("LoadingUI close");
    if (!DataMngHelp::isFirstOpen) {
        UIHelp::Open(UIName::MainUI);
        return;
    }
    // On a first open the home screen is skipped, and the unlimited life time is added before
    // startOvalo is called.
    DataMng::Instance().PlayerData.addUnlimitedLifeTime(GameConfig::InitUnlimitedLifeTime);
    GameCtrl::Instance().startOvalo(false);
}

}  // namespace Quorrel
