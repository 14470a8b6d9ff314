/*
 * Starts a sign-in with the provider the player taps and closes without waiting for the result.
 * The tap handlers share canClick, so of several quick taps the first one counts. They leave
 * through closeUI, which also runs closeAction.
 */
#include "online/SignInUI.h"

#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(SignInUI);

using Vastrel::UI::UIBind;

void SignInUI::OnCreate() {
    BaseUI::OnCreate();
    appleBtn = UIBind::Get<engine::Button>(node(), "appleBtn", "SignInUI");
    facebookBtn = UIBind::Get<engine::Button>(node(), "facebookBtn", "SignInUI");
    closeBtn = UIBind::Get<engine::Button>(node(), "closeBtn", "SignInUI");
    UIBind::Click(appleBtn, [this] { OnApple(); });
    UIBind::Click(facebookBtn, [this] { OnFacebook(); });
    UIBind::Click(closeBtn, [this] { OnClose(); });
}

void SignInUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    // Set again at each Init from what the account logic reports; the Facebook button is not
    // touched here.
    if (appleBtn) appleBtn->node()->setActive(LogicMng::Instance().AccountLogic.checkAppleSupported());
}

void SignInUI::OnApple() {
    if (!canClick) return;
    // Lowered before doSignIn, so a tap handled during that call cannot start a second attempt.
    canClick = false;
    LogicMng::Instance().AccountLogic.doSignIn(SocialType::Apple);
    closeUI();
}

void SignInUI::OnFacebook() {
    if (!canClick) return;
    canClick = false;
    LogicMng::Instance().AccountLogic.doSignIn(SocialType::Facebook);
    closeUI();
}

void SignInUI::OnClose() {
    if (!canClick) return;
    closeUI();
}

}  // namespace Quorrel
