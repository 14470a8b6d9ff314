/*
 * Adds score, reward and colours to the shared row drawing. UpdateData passes the item to bind,
 * which calls draw only for a row with a player, after the place, name and avatar are set. Views
 * can be bound again with other data, so most styles are set for both outcomes.
 */
#include "races/RedUzavItem.h"

#include <algorithm>

#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "races/RaceView.h"
#include "races/RedUzavItemData.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(RedUzavItem);

using Vastrel::UI::UIBind;

void RedUzavItem::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    RaceRowItem::configure(properties, context);
    boxSprite = properties.value("boxSprite", boxSprite);
    const auto color = [&](const char* key, engine::Color& into) {
        // A colour missing from the template keeps its current value.
        if (properties.contains(key)) into = engine::parseColor(properties[key]);
    };
    color("myNameColor", myNameColor);
    color("myNumColor", myNumColor);
    color("otherNameColor", otherNameColor);
    color("otherNumColor", otherNumColor);
    color("No1Color", No1Color);
    color("myNoOutline", myNoOutline);
    color("otherNoOutline", otherNoOutline);
}

void RedUzavItem::awake() {
    RaceRowItem::awake();
    engine::Node* n = node();
    scoreIcon = UIBind::Get<engine::Image>(n, "scoreIcon", owner());
    boxBtn = UIBind::Get<engine::Button>(n, "boxBtn", owner(), false);
    boxImg = UIBind::Get<engine::Image>(n, "boxImg", owner());
    cashReward = UIBind::Child(n, "cashReward", owner(), false);
    cashText = UIBind::Get<engine::Text>(n, "cashText", owner(), false);
    UIBind::Click(boxBtn, [this] { onBoxBtnClick(); });
}

void RedUzavItem::UpdateData(const std::shared_ptr<SVData>& data) {
    // Null data, or data of another type, casts to null, and bind then hides the row.
    bind(dynamic_cast<const RedUzavItemData*>(data.get()));
}

void RedUzavItem::draw(const RaceRankItemData& data) {
    if (scoreText) scoreText->setText(std::to_string(data.score));
    setRewardStyle(data.rewardList, data.rank);
    setItemStyle(data.isSelf);
    if (nameText) {
        const bool first = data.rank == 1;
        // First place wins over the player's own colour, so a player ranked 1 gets No1Color.
        nameText->color = first ? No1Color : data.isSelf ? myNameColor : otherNameColor;
        if (auto* outline = nameText->node()->get<engine::Outline>()) outline->setEnabled(first);
    }
    if (rankText)
        if (auto* outline = rankText->node()->get<engine::Outline>())
            outline->effectColor = data.isSelf ? myNoOutline : otherNoOutline;
}

void RedUzavItem::setRewardStyle(const std::vector<RewardData>& list, int rank) {
    if (rank <= 0) {
        RaceView::show(rankNode, false);
        return;
    }
    // Several rewards show the box; a single one never does.
    const bool box = list.size() > 1;
    RaceView::show(boxBtn, box);
    // Ranks beyond the list reuse its last sprite: with three sprites, rank 2 takes entry 1 and
    // rank 7 takes entry 2. The empty check keeps the index from going below zero.
    if (box && boxImg && !boxSprite.empty())
        boxImg->sprite = boxSprite[std::min<size_t>(size_t(rank), boxSprite.size()) - 1];
    // With three box sprites, a single reward shows its count from rank 4 on, but not at ranks 1
    // to 3.
    const bool cash = boxSprite.size() < size_t(rank) && list.size() == 1;
    RaceView::show(cashReward, cash);
    if (cash && cashText) cashText->setText(std::to_string(list.front().count));
}

void RedUzavItem::setItemStyle(bool isSelf) {
    if (scoreText) scoreText->color = isSelf ? myNumColor : otherNumColor;
    // Entry 1 is the player's own look and entry 0 everyone else's; a list too short leaves the
    // sprite unchanged.
    const size_t i = isSelf ? 1 : 0;
    if (itemBg && i < bgSprite.size()) itemBg->sprite = bgSprite[i];
    if (scoreBg && i < scoreSprite.size()) scoreBg->sprite = scoreSprite[i];
}

void RedUzavItem::onBoxBtnClick() {
    // The box image's position goes along so the receiver can place its pop-over by the tapped
    // box.
    if (boxAction && row() && boxImg) boxAction(bound.rewardList, boxImg->node()->position());
}

}  // namespace Quorrel
