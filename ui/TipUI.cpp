/*
 * Runs the toast as two chained fades on a canvas group. The Init that takes event parameters
 * unpacks the text and passes it to the Init that takes a string, which restarts the animation.
 * The end of the second fade closes the screen.
 */
#include "ui/TipUI.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UIOpenEventParams.h"

namespace Quorrel {

ENGINE_COMPONENT(TipUI);

void TipUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* text = node()->findDeep("ShowMsgText");
    engine::Node* panel = node()->findDeep("ShowPanel");
    ShowMsgText = text ? text->get<engine::Text>() : nullptr;
    ShowPanel = panel ? panel->get<engine::CanvasGroup>() : nullptr;
    if (!ShowMsgText || !ShowPanel) engine::Log::error("TipUI: the template lacks ShowMsgText or ShowPanel");
}

void TipUI::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    BaseUI::configure(properties, context);
    showTime = properties.value("showTime", showTime);
}

void TipUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    auto* params = dynamic_cast<UIOpenEventParams*>(data.get());
    if (!params) {
        engine::Log::error("TipUI Init Fail");
        return;
    }
    Init(params->ShowMsg);
}

void TipUI::Init(const std::string& showmsg) {
    // A tip shown again in mid-animation must drop the running tween, or the old fade-out would
    // close the screen under the new text.
    if (tween.valid() && tween.isActive()) tween.kill(false);
    if (ShowMsgText) ShowMsgText->setText(showmsg);
    if (!ShowPanel) return;
    ShowPanel->setAlpha(0);
    tween = engine::Tweens::fade(ShowPanel, showTime, 0.5).setTarget(node());
    tween.onComplete([this] {
        // The fade-in ends at showTime, 2 by default; this makes the fade-out start from 1
        // whatever that value is.
        ShowPanel->setAlpha(1);
        tween = engine::Tweens::fade(ShowPanel, 0, 0.5).setDelay(0.5).setTarget(node());
        tween.onComplete([this] { BaseUI::Close().detach("TipUI close"); });
    });
}

}  // namespace Quorrel
