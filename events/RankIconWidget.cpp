/*
 * Drives the home page's league button from the shared rank logic. Enabling it draws the face,
 * binds the click and registers for the countdown and status events; disabling it drops those
 * listeners. Status changes redraw the whole face and timer ticks only the countdown, while the
 * offline shade and result dot are polled in update.
 */
#include "events/RankIconWidget.h"

#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "events/RankCountdownFace.h"
#include "events/RankData.h"
#include "foundation/core/Util.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(RankIconWidget);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "RankIconWidget";
RankLogic& league() {
    return LogicMng::Instance().RankLogic;
}
}  // namespace

void RankIconWidget::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    if (properties.contains("countdownColor"))
        countdownColor = engine::parseColor(properties["countdownColor"]);
    if (properties.contains("finishColor")) finishColor = engine::parseColor(properties["finishColor"]);
}

void RankIconWidget::awake() {
    engine::Node* n = node();
    rankText = UIBind::Get<engine::Text>(n, "rankText", kOwner);
    rankCountdownText = UIBind::Get<engine::Text>(n, "rankCountdownText", kOwner, false);
    btn = UIBind::Get<engine::Button>(n, "btn", kOwner);
    starImg = UIBind::Child(n, "starImg", kOwner);
    shadowNode = UIBind::Child(n, "shadowNode", kOwner);
    redPoint = UIBind::Child(n, "redPoint", kOwner, false);
}

void RankIconWidget::onEnable() {
    initView();
    UIBind::Click(btn, [this] { onBtnClick(); });
    RankCountdownFace::listen(this);
}

void RankIconWidget::onDisable() {
    RankCountdownFace::unlisten(this);
}

void RankIconWidget::update() {
    const bool online = Vastrel::Util::IsInternetReachable();
    // The shade must be the opposite of online, so equal values mean it is out of date; setActive
    // is called only then.
    if (shadowNode && shadowNode->activeSelf() == online) shadowNode->setActive(!online);
    if (redPoint) {
        const bool dot = league().HasResult();
        if (redPoint->activeSelf() != dot) redPoint->setActive(dot);
    }
}

void RankIconWidget::initView() {
    const bool shown = league().CheckUnlockRank() && league().CurrentStatus != RankActivityStatus::None;
    // The widget's own node stays active at scale 0, so its listeners remain registered and a
    // later status change can bring the icon back.
    node()->setLocalScale(shown ? 1.0f : 0.0f);
    // A node folded to scale 0 still takes hits (its transform cannot be inverted), so the
    // button leaves with the face.
    if (btn && btn->node()->activeSelf() != shown) btn->node()->setActive(shown);
    engine::LayoutGroup::forceLayout();
    if (!shown) return;
    setCountdownText();
    setRankText(0);
}

void RankIconWidget::setCountdownText() {
    RankCountdownFace::show(rankCountdownText, RankCountdownFace::Colors{countdownColor, finishColor});
}

void RankIconWidget::setRankText(int rank) {
    const RankData& data = league().GetCurrentRankData();
    // With a saved rank of 5, a score of 40 shows 5, but a score of 0 gives 0 and so the star.
    if (rank <= 0) rank = data.Score > 0 ? data.Rank : 0;
    showLastRank = rank;
    if (starImg) starImg->setActive(rank <= 0);
    if (!rankText) return;
    rankText->node()->setActive(rank > 0);
    if (rank > 0)
        rankText->setText(league().CurrentStatus != RankActivityStatus::None ? std::to_string(rank) : "");
}

void RankIconWidget::OnTimerUpdate(Vastrel::BaseEventParams*) {
    if (league().IsStatusGo()) setCountdownText();
}

void RankIconWidget::OnStatusChange(Vastrel::BaseEventParams*) {
    // The order matters: initView writes the real time left, then afterStatusChange replaces it
    // with 0 when a period has just started.
    initView();
    RankCountdownFace::afterStatusChange(rankCountdownText, {countdownColor, finishColor});
}

void RankIconWidget::onBtnClick() {
    const RankData& data = league().GetCurrentRankData();
    // During a running league both a score and a rank are needed to open the table; once the
    // status is Result it opens even without them.
    if ((data.Score >= 1 && data.Rank >= 1) || league().CurrentStatus == RankActivityStatus::Result)
        UIHelp::Open("RankUI");
    else
        LogicMng::Instance().RankWindowUILogic.Show();
}

}  // namespace Quorrel
