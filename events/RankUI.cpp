/*
 * Binds the league page and the close button once on creation, then arms the page on Init. Control
 * passes to the page through initView and comes back through closeAction, so the button and the
 * page both end in closeUI.
 */
#include "events/RankUI.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "events/RankPage.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(RankUI);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "RankUI";
}

void RankUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* n = node();
    rankPage = UIBind::Get<RankPage>(n, "rankPage", kOwner);
    closeBtn = UIBind::Get<engine::Button>(n, "closeBtn", kOwner);
    UIBind::Click(closeBtn, [this] { onCloseBtnClick(); });
}

void RankUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    if (!rankPage) return;
    // The flags and closeAction must be set before initView, because the page fetches nothing
    // without isFocus.
    rankPage->isFocus = true;
    rankPage->canClick = true;
    rankPage->notUpdateScore = true;
    // The page keeps this callback, so it holds a Ref and does nothing if the window is gone by
    // then.
    const engine::Ref<RankUI> self(this);
    rankPage->closeAction = [self] {
        if (RankUI* w = self.tryGet()) w->closeUI();
    };
    rankPage->initView();
}

void RankUI::onCloseBtnClick() {
    if (canClick) closeUI();
}

void RankUI::closeUI() {
    canClick = false;
    SetInteractable(false);
    Close().detach("RankUI close");
}

}  // namespace Quorrel
