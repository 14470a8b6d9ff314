/*
 * Draws a race's home button from the race's status and keeps it current by two routes. initView
 * redraws everything when the widget is enabled, when the race notifies its listener and after a
 * tap, while update refreshes the clock, the dot and the network marker about once a second.
 * Subclasses supply the race, the saved place and the window names through virtual methods.
 */
#include "races/RaceIconWidget.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/core/Util.h"
#include "races/RaceUI.h"
#include "races/RaceView.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

using Vastrel::UI::UIBind;

// A property the template leaves out keeps the default from the class.
void RaceIconWidget::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    if (properties.contains("countdownColor"))
        countdownColor = engine::parseColor(properties["countdownColor"]);
    if (properties.contains("finishColor")) finishColor = engine::parseColor(properties["finishColor"]);
    iconArray = properties.value("iconArray", iconArray);
}

void RaceIconWidget::awake() {
    engine::Node* n = node();
    if (hasPicture()) icon = UIBind::Get<engine::Image>(n, "icon", owner(), false);
    rankText = UIBind::Get<engine::Text>(n, "rankText", owner());
    // Parts bound with false may be absent from the template, so their pointers can stay null.
    rankCountdownText = UIBind::Get<engine::Text>(n, "rankCountdownText", owner(), false);
    btn = UIBind::Get<engine::Button>(n, "btn", owner());
    redPoint = UIBind::Child(n, "redPoint", owner(), false);
    noNetworkNode = UIBind::Child(n, "noNetworkNode", owner(), false);
}

void RaceIconWidget::onEnable() {
    initView();
    UIBind::Click(btn, [this] { onBtnClick(); });
    // Removing first keeps a single registration if the listener is already there.
    race().delListener(this);
    race().addListener(this, [this] { initView(); });
}

void RaceIconWidget::onDisable() {
    race().delListener(this);
}

void RaceIconWidget::update() {
    sinceRefresh += engine::Time::unscaledDeltaTime();
    if (sinceRefresh < 1) return;
    // Subtracting instead of zeroing carries the remainder over: 1.25 leaves 0.25, so the next
    // refresh comes 0.75 seconds later.
    sinceRefresh -= 1;
    // A folded button has scale zero and nothing to refresh; initView, not this timer, unfolds it.
    if (node()->localScale().x == 0) return;
    setCountdownText();
    setNoNetwork();
}

void RaceIconWidget::initView() {
    RaceView::fold(node(), false);
    sinceRefresh = 0;
    const bool shown = RaceView::inPlay(race().status);
    // A shrunk button gives its place in the column to the others.
    if (auto* element = node()->get<engine::LayoutElement>()) element->ignoreLayout = !shown;
    if (!shown) {
        engine::LayoutGroup::forceLayout();
        return;
    }
    RaceView::fold(node(), true);
    engine::LayoutGroup::forceLayout();
    setCountdownText();
    setRankText(0);
    setNoNetwork();
    canClick = true;
}

void RaceIconWidget::setCountdownText() {
    const GActivityStatus s = race().status;
    if (rankCountdownText) {
        if (s == GActivityStatus::Result) {
            rankCountdownText->setText("FINISHED");
            rankCountdownText->color = finishColor;
        } else if (s == GActivityStatus::Go || s == GActivityStatus::Ready) {
            rankCountdownText->setText(Vastrel::DisplayUtil::GetSecondsToSting(secondsLeft()));
            rankCountdownText->color = countdownColor;
        }
    } else if (!hasPicture()) {
        return;
    }
    // setNoNetwork must run after this: it hides the dot again when offline, whereas this line
    // looks at the status alone.
    if (hasPicture()) RaceView::show(redPoint, s == GActivityStatus::Result);
}

void RaceIconWidget::setRankText(int) {
    const int r = savedRank();
    const GActivityStatus s = race().status;
    const bool ranked = r > 0 && RaceView::inPlay(s);
    // With two pictures, place 3 in Go picks entry 1 and an unranked player gets entry 0; a lone
    // picture serves both.
    if (icon && !iconArray.empty()) icon->sprite = iconArray[ranked && iconArray.size() > 1 ? 1 : 0];
    if (rankText) rankText->setText(ranked ? std::to_string(r) : "");
    engine::Log::info(std::string("<color=green>") + owner() + "-->setRankText</color> " + std::to_string(r) +
                      " " + RaceView::statusName(s));
}

void RaceIconWidget::setNoNetwork() {
    const bool online = Vastrel::Util::IsInternetReachable();
    RaceView::show(noNetworkNode, !online);
    RaceView::show(redPoint, online && race().status == GActivityStatus::Result);
}

void RaceIconWidget::onBtnClick() {
    if (!canClick) return;
    const GActivityStatus s = race().status;
    const char* name = nullptr;
    // In other statuses name stays null: nothing opens and the view is just redrawn.
    if (s == GActivityStatus::Go || s == GActivityStatus::Result)
        name = roomUI();
    else if (s == GActivityStatus::Ready)
        name = startUI();
    if (name)
        if (auto* screen = dynamic_cast<RaceUI*>(UIHelp::Open(name))) {
            // The window may outlive this widget, so the close action holds a weak reference and
            // does nothing once the widget is gone.
            const engine::Ref<RaceIconWidget> self(this);
            screen->closeAction = [self] {
                if (RaceIconWidget* w = self.tryGet()) w->initView();
            };
        }
    initView();
}

}  // namespace Quorrel
