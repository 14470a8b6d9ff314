/*
 * Draws the parts common to each table row from its own copy of the rank data. The subclass's
 * awake-time parts and its draw come on top: bind stores the copy, sets the place, name and
 * avatar, and calls draw last, so a subclass can override what was set here.
 */
#include "races/RaceRowItem.h"

#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "races/RaceView.h"
#include "ui/UIBind.h"

namespace Quorrel {

using Vastrel::UI::UIBind;

// A key missing from the template leaves the list as it was, so a subclass or earlier default
// survives.
void RaceRowItem::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    SVItem::configure(properties, context);
    bgSprite = properties.value("bgSprite", bgSprite);
    scoreSprite = properties.value("scoreSprite", scoreSprite);
    rankSprite = properties.value("rankSprite", rankSprite);
}

void RaceRowItem::awake() {
    engine::Node* n = node();
    rankNode = UIBind::Child(n, "rankNode", owner());
    itemBtn = UIBind::Get<engine::Button>(n, "itemBtn", owner(), false);
    itemBg = UIBind::Get<engine::Image>(n, "itemBg", owner());
    rankFirst = UIBind::Get<engine::Image>(n, "rankFirst", owner(), false);
    rankImg = UIBind::Get<engine::Image>(n, "rankImg", owner(), false);
    rankText = UIBind::Get<engine::Text>(n, "rankText", owner(), false);
    headImg = UIBind::Get<engine::Image>(n, "headImg", owner());
    nameText = UIBind::Get<engine::Text>(n, "nameText", owner());
    scoreBg = UIBind::Get<engine::Image>(n, "scoreBg", owner());
    scoreText = UIBind::Get<engine::Text>(n, "scoreText", owner(), false);
    UIBind::Click(itemBtn, [this] { onBtnClick(); });
}

void RaceRowItem::bind(const RaceRankItemData* data) {
    // Copying lets taps and later redraws use the row after the caller's table has changed. Null
    // becomes a default row, which row() reports as none when its playerId is empty.
    bound = data ? *data : RaceRankItemData{};
    if (!row()) {
        RaceView::show(rankNode, false);
        return;
    }
    RaceView::show(rankNode, true);
    setRankStyle(bound.rank);
    RefreshName(bound.playerName);
    RefreshHead(bound.avatarImageIndex);
    draw(bound);
}

// A rank below 1 hides the whole row, even though bind has just shown it.
void RaceRowItem::setRankStyle(int rank) {
    if (rank < 1) {
        RaceView::show(rankNode, false);
        return;
    }
    RaceView::show(rankNode, true);
    if (rank == 1 && rankFirst) {
        RaceView::show(rankFirst, true);
        RaceView::show(rankImg, false);
        RaceView::show(rankText, true);
        return;
    }
    RaceView::show(rankFirst, false);
    // With three rank sprites, ranks 1 to 3 use entries 0 to 2, and rank 4 shows the number 4
    // instead. Rank 1 gets here only when the template has no rankFirst.
    const bool badge = size_t(rank) <= rankSprite.size();
    if (rankImg) {
        if (badge) rankImg->sprite = rankSprite[size_t(rank) - 1];
        RaceView::show(rankImg, badge);
        if (badgeParentFollows()) RaceView::show(rankImg->node()->parent(), badge);
    }
    RaceView::show(rankText, !badge);
    if (!badge && rankText) rankText->setText(std::to_string(rank));
}

void RaceRowItem::RefreshName(const std::string& name) {
    if (nameText) nameText->setText(name.empty() ? "YOU" : name);
}

void RaceRowItem::RefreshHead(int avatarIndex) {
    // The index becomes part of the sprite name, so 3 gives "rank/avatar3".
    if (headImg) headImg->sprite = "rank/avatar" + std::to_string(avatarIndex);
}

void RaceRowItem::onBtnClick() {
    if (itemAction) itemAction(this);
}

}  // namespace Quorrel
