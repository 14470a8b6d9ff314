/*
 * Passes a tap on one star to the rate screen, which decides what to light and calls Select on the
 * whole row.
 */
#include "monetization/RateStarWidget.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "monetization/RateUI.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(RateStarWidget);

using Vastrel::UI::UIBind;

void RateStarWidget::awake() {
    BrightStarObj = UIBind::Child(node(), "BrightStarObj", "RateStarWidget");
    StarButton = UIBind::Get<engine::Button>(node(), "StarButton", "RateStarWidget");
}

void RateStarWidget::start() {
    UIBind::Click(StarButton, [this] { OnClickStar(); });
}

void RateStarWidget::OnClickStar() {
    // The screen sets this pointer and StarId right after cloning the star; with no owner a tap
    // does nothing.
    if (RateUI) RateUI->OnStar(StarId);
}

void RateStarWidget::Select(bool lit) {
    if (BrightStarObj) BrightStarObj->setActive(lit);
}

}  // namespace Quorrel
