#include "events/RankLevelClearWidget.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(RankLevelClearWidget);

using Vastrel::UI::UIBind;

void RankLevelClearWidget::awake() {
    rankText = UIBind::Get<engine::Text>(node(), "rankText", "RankLevelClearWidget");
    starImg = UIBind::Child(node(), "starImg", "RankLevelClearWidget");
    medalNode = UIBind::Child(node(), "medalNode", "RankLevelClearWidget");
    if (medalNode) medalNode->setActive(false);
}

void RankLevelClearWidget::setRankText(int rank) {
    if (rank <= 0) rank = 0;
    if (rank == shownRank) return;
    shownRank = rank;
    if (starImg) starImg->setActive(rank == 0);
    if (rankText) {
        rankText->node()->setActive(rank > 0);
        if (rank > 0) rankText->setText(std::to_string(rank));
    }
}

float RankLevelClearWidget::collectAnim() {
    if (!LogicMng::Instance().RankLogic.IsStatusGo()) return 0;
    const bool doubled = GameCtrl::Instance().activityScoreMulti > 1;
    if (medalNode) {
        medalNode->setActive(true);
        if (auto* animator = node()->get<engine::Animator>())
            animator->play(doubled ? "collecticonchuxianX2" : "collecticonchuxian");
    }
    return doubled ? 2.4f : 1.5f;
}

}  // namespace Quorrel
