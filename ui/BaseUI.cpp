/*
 * Runs a screen's opening and closing as coroutines and keeps input off it while they animate.
 * Opening plays the sound, sends the tracking events, awaits the "Open" animation and then calls
 * OnAfterOpen; closing resumes the screens below, awaits "Close" and then asks the manager to hide
 * the screen. Both flows work through a Ref instead of this, because the screen can be destroyed
 * while they are suspended. Input is blocked by a transparent child that SetInteractable switches
 * on and off.
 */
#include "ui/BaseUI.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"
#include "ui/UIManager.h"
#include "ui/UIOpenEventParams.h"

namespace Vastrel::UI {

ENGINE_COMPONENT(BaseUI);

void BaseUI::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    IsPlaySound = properties.value("IsPlaySound", IsPlaySound);
    IsShowBanner = properties.value("IsShowBanner", IsShowBanner);
}

engine::Animator* BaseUI::GetAnimator() {
    if (!m_animator) m_animator = node()->get<engine::Animator>();
    return m_animator.tryGet();
}

void BaseUI::Init(const std::shared_ptr<BaseEventParams>&) {
    SetInteractable(true);
    isUIPause = false;
    canClick = true;
}

void BaseUI::OnPause() {
    engine::Log::info("BaseUI - " + uiName + " Pause");
    isUIPause = true;
}

void BaseUI::OnResume() {
    engine::Log::info("BaseUI - " + uiName + " Resume");
    isUIPause = false;
}

void BaseUI::CheckBanner() {
    Track::CheckBannerTrackEvent e;
    e.UIName = uiName;
    e.Trigger();
}

engine::Node* BaseUI::GetMuskObject() {
    engine::Node* musk = muskObject.tryGet();
    if (!musk) {
        // Anchors 0 to 1 with a zero size delta stretch the blocker over the whole screen, and
        // alpha 0 keeps it invisible.
        musk = engine::Node::create("Musk", node());
        musk->setAnchors({0, 0}, {1, 1});
        musk->setSizeDelta({0, 0});
        musk->add<engine::Image>()->color = {0, 0, 0, 0};
        musk->add<engine::Canvas>();
        musk->add<engine::CanvasGroup>()->interactable = true;
        muskObject = musk;
    }
    // Children added since the last fetch would otherwise come after it.
    musk->setAsLastSibling();
    RefreshMuskOrder();
    return musk;
}

void BaseUI::RefreshMuskOrder() {
    engine::Node* musk = muskObject.tryGet();
    if (!musk) return;
    auto* canvas = musk->get<engine::Canvas>();
    canvas->overrideSorting = true;
    auto* own = node()->get<engine::Canvas>();
    // A screen at order 200 puts its blocker at 298; a screen without a canvas counts as 0, giving
    // 98.
    canvas->sortingOrder = (own ? own->sortingOrder : 0) + 98;
    engine::Node::markChanged();
}

void BaseUI::SetInteractable(bool interactable) {
    // The blocker is active exactly when input is off; even a call with true creates it if it does
    // not exist yet.
    GetMuskObject()->setActive(!interactable);
}

void BaseUI::Open() {
    run(OpenFlow(engine::Ref<BaseUI>(this)), "BaseUI open " + uiName);
}

engine::Task<void> BaseUI::OpenFlow(engine::Ref<BaseUI> self) {
    engine::Log::info("BaseUI - " + self->uiName + " Open");
    if (self->IsPlaySound) AudioMng::Instance()->PlaySound("ui_open", 0.02f);
    self->CheckBanner();
    Track::ScreenTrackEvent screen;
    screen.Name = self->uiName;
    screen.Trigger();
    if (engine::Animator* animator = self->GetAnimator()) {
        engine::Ref<engine::Animator> anim(animator);
        // Input goes off before the first suspension, so no click reaches the screen between here
        // and the end of the animation.
        self->SetInteractable(false);
        self->canClick = false;
        co_await engine::endOfFrame();
        co_await AsyncHelp::PlayAnim(anim, "Open", true);
        self->SetInteractable(true);
        self->canClick = true;
    }
    self->OnAfterOpen();
}

engine::Task<void> BaseUI::Close() {
    return CloseFlow(engine::Ref<BaseUI>(this));
}

engine::Task<void> BaseUI::CloseFlow(engine::Ref<BaseUI> self) {
    engine::Log::info("BaseUI - " + self->uiName + " Close");
    if (UIManager* manager = UIManager::Instance()) manager->ResumeLowerUI();
    self->SetInteractable(false);
    self->isClosing = true;
    if (self->IsPlaySound) AudioMng::Instance()->PlaySound("ui_close", 0.02f);
    if (engine::Animator* animator = self->GetAnimator()) {
        try {
            co_await AsyncHelp::PlayAnim(engine::Ref<engine::Animator>(animator), "Close", true);
        } catch (const engine::MissingReferenceError&) {
            throw;  // the screen itself is gone: nothing left to hide
        } catch (const std::exception& e) {
            // A failed animation is only logged, so the flow still goes on to hide the screen.
            engine::Log::error(std::string("BaseUI Close: ") + e.what());
        }
    }
    // InterruptClose during the animation clears the flag, and the screen is then not hidden.
    if (self->isClosing) {
        if (UIManager* manager = UIManager::Instance())
            manager->CloseUI(std::make_shared<Quorrel::UICloseEventParams>(self->uiName));
    }
}

}  // namespace Vastrel::UI
