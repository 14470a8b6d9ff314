/*
 * Binds the reminder's two buttons and gives each one action: one closes the screen as a detached
 * task, since a click handler cannot wait for it, the other passes the screen to DCPopUpGo, as the
 * unlock pop-up does.
 */
#include "daily/DCRecommendUI.h"

#include "daily/DCPopUpGo.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(DCRecommendUI);

using Vastrel::UI::UIBind;

void DCRecommendUI::OnCreate() {
    BaseUI::OnCreate();
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", "DCRecommendUI");
    GoBtn = UIBind::Get<engine::Button>(node(), "GoBtn", "DCRecommendUI");
}

void DCRecommendUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    Init();
}

void DCRecommendUI::Init() {
    UIBind::Click(CloseBtn, [this] { Close().detach("DCRecommendUI close"); });
    UIBind::Click(GoBtn, [this] { OnGo(); });
}

void DCRecommendUI::OnGo() {
    DCPopUpGo(*this, "DCRecommendUI");
}

}  // namespace Quorrel
