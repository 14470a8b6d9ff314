#pragma once

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "foundation/core/BaseEventParams.h"

namespace Vastrel::UI {

/// Base of every screen, dialog and overlay: the component on the root of a screen template.
/// The manager opens it by name, pauses and resumes it, and hides it for reuse; a screen is
/// never destroyed while the scene lives, so every opening runs Init again.
class BaseUI : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(BaseUI)

    bool IsPlaySound = true;
    bool IsShowBanner = true;
    std::string uiName;
    bool isUIPause = false;
    bool canClick = false;

    bool IsUiPause() const { return isUIPause; }
    bool IsClosing() const { return isClosing; }
    /// The animator on the screen's root, looked up while none is held; null without one.
    engine::Animator* GetAnimator();

    // The screen's hooks, in their order.
    virtual bool IsCallLowerPauseOrResume() { return true; }
    /// Runs once when the screen object is created.
    virtual void OnCreate() { isUIPause = false; }
    /// Runs at every opening, after the screen is on the stack and before its open sequence.
    virtual void Init(const std::shared_ptr<BaseEventParams>& data);
    virtual void OnAfterOpen() {}
    virtual void OnPause();
    virtual void OnResume();
    /// Runs whenever the screen object becomes active (always before Init).
    virtual void RegisterEventMessage() {}
    /// Runs whenever the screen object becomes inactive (the hide at the end of every close).
    virtual void UnRegisterEventMessage() {}
    /// Runs when the screen object is destroyed (only when the restart unloads the scene).
    virtual void DestoryHandler() {}

    /// The open sequence, started by the manager and not awaited.
    void Open();
    /// The close sequence: completes when the screen is hidden or the close was interrupted.
    engine::Task<void> Close();
    void CheckBanner();
    /// false shows the input blocker over the whole screen; true hides it.
    void SetInteractable(bool interactable);
    /// The blocker "Musk", made on first use; each fetch lifts it to the screen's order + 98.
    engine::Node* GetMuskObject();
    /// Keeps a blocker the screen already has just above the screen after the screen's order
    /// changed, so it never covers the screen above; a screen without one gets none.
    void RefreshMuskOrder();
    void InterruptClose() { isClosing = false; }
    void SetCanClick() { canClick = true; }

    void awake() override { OnCreate(); }
    void onEnable() override { RegisterEventMessage(); }
    void onDisable() override { UnRegisterEventMessage(); }
    void onDestroy() override { DestoryHandler(); }
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  private:
    static engine::Task<void> OpenFlow(engine::Ref<BaseUI> self);
    static engine::Task<void> CloseFlow(engine::Ref<BaseUI> self);

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Node> muskObject;
    bool isClosing = false;
};

}  // namespace Vastrel::UI
