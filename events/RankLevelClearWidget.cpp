/*
 * Draws the player's league rank and countdown on a panel, plays the medal animation, then swaps
 * in the rank stored by then. Enabling the widget lays the panel out and sets isAniming, which
 * makes the button ignore taps. collectAnim has to follow, because that is where the flag is
 * cleared: at once when the league is not running, otherwise at the end of the animation. Timer
 * and status handlers redraw the countdown in between, and update follows the network state.
 */
#include "events/RankLevelClearWidget.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Sequence.h"
#include "engine/core/Log.h"
#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "events/RankCountdownFace.h"
#include "events/RankData.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/Util.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(RankLevelClearWidget);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "RankLevelClearWidget";
RankLogic& league() {
    return LogicMng::Instance().RankLogic;
}
}  // namespace

void RankLevelClearWidget::configure(const nlohmann::json& properties,
                                     const engine::TemplateContext& context) {
    Component::configure(properties, context);
    // A colour is replaced only when the template names it; otherwise the default from the class
    // stays.
    if (properties.contains("countdownColor"))
        countdownColor = engine::parseColor(properties["countdownColor"]);
    if (properties.contains("finishColor")) finishColor = engine::parseColor(properties["finishColor"]);
}

void RankLevelClearWidget::awake() {
    engine::Node* n = node();
    rankText = UIBind::Get<engine::Text>(n, "rankText", kOwner);
    rankCountdownText = UIBind::Get<engine::Text>(n, "rankCountdownText", kOwner, false);
    starImg = UIBind::Child(n, "starImg", kOwner);
    btn = UIBind::Get<engine::Button>(n, "btn", kOwner, false);
    shadowNode = UIBind::Child(n, "shadowNode", kOwner, false);
    itemNode = UIBind::Child(n, "itemNode", kOwner);
    collectRoot = UIBind::Child(n, "collectRoot", kOwner, false);
    // A missing itemNode leaves doubleAnim null; collectAnim then still waits its full length and
    // updates the rank, just without the picture.
    if (itemNode) doubleAnim = itemNode->get<engine::Animator>();
    if (itemNode) itemNode->setActive(false);
}

void RankLevelClearWidget::onEnable() {
    initView();
    isAniming = true;
    UIBind::Click(btn, [this] { onBtnClick(); });
    RankCountdownFace::listen(this);
}

void RankLevelClearWidget::onDisable() {
    RankCountdownFace::unlisten(this);
}

void RankLevelClearWidget::update() {
    const bool online = Vastrel::Util::IsInternetReachable();
    // The shadow has to be the opposite of online, so equal values mean it is out of step: online
    // true with an active shadow switches it off. Comparing first avoids setting the same state
    // each frame.
    if (shadowNode && shadowNode->activeSelf() == online) shadowNode->setActive(!online);
    if (!online && collectRoot && collectRoot->activeSelf()) collectRoot->setActive(false);
}

void RankLevelClearWidget::initView() {
    const bool shown = !GameCtrl::Instance().isInDC() && league().CheckPlayedRank() &&
                       league().CurrentStatus != RankActivityStatus::None;
    // The panel is hidden by scale and not by deactivating this node, so hiding it does not go
    // through onDisable and the listeners stay registered. A later status change can therefore
    // unfold it again.
    node()->setLocalScale(shown ? 1.0f : 0.0f);
    // A node folded to scale 0 still takes hits (its transform cannot be inverted), so the
    // button leaves with the face.
    if (btn && btn->node()->activeSelf() != shown) btn->node()->setActive(shown);
    engine::LayoutGroup::forceLayout();
    if (!shown) return;
    setCountdownText();
    if (itemNode) itemNode->setActive(false);
}

void RankLevelClearWidget::setCountdownText() {
    RankCountdownFace::show(rankCountdownText, RankCountdownFace::Colors{countdownColor, finishColor});
}

void RankLevelClearWidget::setRankText(int rank) {
    engine::Log::info("<color=green>RankLevelClearWidget-->setRankText</color> " + std::to_string(rank));
    if (rank <= 0) rank = 0;
    // Only a repeated positive rank is skipped; 0 is drawn again each time. The initial
    // showLastRank of -1 equals no clamped rank, so the first call gets past this test.
    if (rank > 0 && rank == showLastRank) return;
    showLastRank = rank;
    if (starImg) starImg->setActive(rank == 0);
    if (!rankText) return;
    rankText->node()->setActive(rank > 0);
    if (rank > 0)
        rankText->setText(league().CurrentStatus != RankActivityStatus::None ? std::to_string(rank) : "");
}

void RankLevelClearWidget::setNewRankText() {
    setRankText(league().GetCurrentRankData().Rank);
}

float RankLevelClearWidget::collectAnim() {
    // With no running league there is nothing to animate, so the button is released at once and
    // the caller gets 0 seconds to wait.
    if (!league().IsStatusGo()) {
        isAniming = false;
        return 0;
    }
    // A multiplier of 2 picks the X2 clip and 2.4 seconds, a multiplier of 1 the plain clip and
    // 1.5. Length and clip are chosen by the same flag and must be changed together.
    const bool doubled = GameCtrl::Instance().activityScoreMulti > 1;
    const float length = doubled ? 2.4f : 1.5f;
    if (itemNode) itemNode->setActive(true);
    if (doubleAnim) doubleAnim->play(doubled ? "collecticonchuxianX2" : "collecticonchuxian", -1, 0);
    // The callback runs seconds later, when the widget may be gone, so it goes through a handle
    // and does nothing if that yields null.
    const engine::Ref<RankLevelClearWidget> self(this);
    engine::Sequence::create()
        .appendInterval(length)
        .appendCallback([self] {
            RankLevelClearWidget* w = self.tryGet();
            if (!w) return;
            if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound("collectmedal", 0.02f);
            if (w->itemNode) w->itemNode->setActive(false);
            // The rank is read only now, so a score post answered during the animation is already
            // reflected in the number.
            w->setNewRankText();
            w->isAniming = false;
        })
        .setTarget(node());
    return length;
}

void RankLevelClearWidget::OnTimerUpdate(Vastrel::BaseEventParams*) {
    if (league().IsStatusGo()) setCountdownText();
}

void RankLevelClearWidget::OnStatusChange(Vastrel::BaseEventParams*) {
    initView();
    RankCountdownFace::afterStatusChange(rankCountdownText, {countdownColor, finishColor});
}

void RankLevelClearWidget::onBtnClick() {
    if (isAniming) return;
    UIHelp::Open("RankUI");
}

}  // namespace Quorrel
