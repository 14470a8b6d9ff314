/*
 * Builds a row of stars from a template and turns the chosen star into a yes or no for RateLogic.
 * A tap goes from RateStarWidget to OnStar, which lights the row, stores the rating in star and
 * enables the button; OnRate then reads star. OnCreate has to build the row before Init can reset
 * it.
 */
#include "monetization/RateUI.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/RateStarWidget.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIUtil.h"

namespace Quorrel {

ENGINE_COMPONENT(RateUI);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* kOwner = "RateUI";
// Used both as the number of stars built and as the rating that opens the store, so a change here
// moves both.
constexpr int kStars = 5;

/// The button does nothing until a star is chosen, and looks it.
void setRateEnabled(engine::Button* button, bool enabled) {
    if (!button) return;
    button->interactable = enabled;
    if (auto* image = button->node()->get<engine::Image>())
        image->color = enabled ? engine::Color{1, 1, 1, 1} : engine::Color{0.6f, 0.6f, 0.6f, 1};
}

}  // namespace

void RateUI::OnCreate() {
    BaseUI::OnCreate();
    RateStarsParentObj = UIBind::Child(node(), "RateStarsParentObj", kOwner);
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", kOwner);
    RateBtn = UIBind::Get<engine::Button>(node(), "RateBtn", kOwner);
    RateStarTemplate = UIBind::Child(node(), "RateStarTemplate", kOwner);
    // Clearing the row relies on destroy() taking a child out of its parent at once, or
    // childCount() would not fall. The template must lie outside the parent, because everything
    // under the parent goes.
    if (!RateStarsParentObj || !RateStarTemplate) return;
    while (RateStarsParentObj->childCount() > 0) RateStarsParentObj->child(0)->destroy();
    for (int id = 1; id <= kStars; ++id) {
        engine::Node* clone = Vastrel::UI::UIUtil::Clone(RateStarTemplate, RateStarsParentObj);
        clone->setName("Star" + std::to_string(id));
        clone->setActive(true);
        if (auto* widget = clone->get<RateStarWidget>()) {
            widget->RateUI = this;
            widget->StarId = id;
        }
    }
    // Hidden after the cloning, so it does not show as an extra star.
    RateStarTemplate->setActive(false);
}

void RateUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(CloseBtn, [this] { UIHelp::Close(uiName); });
    UIBind::Click(RateBtn, [this] { OnRate(); });
    SelectStar(0);
    star = 0;
    setRateEnabled(RateBtn, false);
}

void RateUI::SelectStar(int n) {
    if (!RateStarsParentObj) return;
    // Child order matches the star numbers: with n = 3, children 0, 1 and 2 light up while 3 and 4
    // go dark. With n = 0 the whole row is dark.
    for (size_t i = 0; i < RateStarsParentObj->childCount(); ++i)
        if (auto* widget = RateStarsParentObj->child(i)->get<RateStarWidget>())
            widget->Select(static_cast<int>(i) < n);
}

void RateUI::OnStar(int n) {
    SelectStar(n);
    star = n;
    setRateEnabled(RateBtn, true);
}

void RateUI::OnRate() {
    if (!canClick) return;
    // Keeps a second tap from rating again while the screen closes.
    canClick = false;
    UIHelp::Close(uiName);
    LogicMng::Instance().RateLogic.Rate(star == kStars);
}

}  // namespace Quorrel
