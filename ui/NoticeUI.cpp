/*
 * Fills the message dialog from its parameters at each opening and wires its two buttons. OK runs
 * the stored callback and then closes; the other button just closes. Controls the template lacks
 * are logged at creation and skipped from then on.
 */
#include "ui/NoticeUI.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/NoticeUIOpenEventParams.h"

namespace Quorrel {

ENGINE_COMPONENT(NoticeUI);

namespace {
template <class T>
T* bind(engine::Node* root, const char* name) {
    engine::Node* n = root->findDeep(name);
    T* c = n ? n->get<T>() : nullptr;
    // One message covers both failures: no node of that name, or a node without the component.
    if (!c) engine::Log::error(std::string("NoticeUI: the template lacks ") + name);
    return c;
}
}  // namespace

void NoticeUI::OnCreate() {
    BaseUI::OnCreate();
    TitleMsg = bind<engine::Text>(node(), "TitleMsg");
    ShowMsg = bind<engine::Text>(node(), "ShowMsg");
    Close = bind<engine::Button>(node(), "Close");
    OkBtn = bind<engine::Button>(node(), "OkBtn");
    OkBtnText = bind<engine::Text>(node(), "OkBtnText");
}

void NoticeUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    InitNotice(data);
}

void NoticeUI::InitNotice(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    auto* params = dynamic_cast<NoticeUIOpenEventParams*>(data.get());
    if (!params) {
        engine::Log::error("NoticeUI Init Fail");
        return;
    }
    if (TitleMsg) TitleMsg->setText(params->Title);
    if (ShowMsg) ShowMsg->setText(params->Content);
    onOK = params->OnOK;
    if (OkBtnText) OkBtnText->setText(params->OKText);
    Addlisner();
}

void NoticeUI::Addlisner() {
    if (Close) {
        Close->onClick.removeAll();
        // The button member Close hides the inherited method of the same name, so the call must be
        // qualified.
        Close->onClick.add([this] { BaseUI::Close().detach("NoticeUI close"); });
    }
    if (OkBtn) {
        OkBtn->onClick.removeAll();
        OkBtn->onClick.add([this] {
            // The callback may be empty; the dialog closes either way.
            if (onOK) onOK();
            BaseUI::Close().detach("NoticeUI close");
        });
    }
}

}  // namespace Quorrel
