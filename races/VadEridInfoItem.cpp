/*
 * Draws a compact race row on top of RaceRowItem. UpdateData narrows the incoming data and binds
 * it, and draw then writes the score against the target and picks colours, frame and sprites by
 * whether the row is the player's own.
 */
#include "races/VadEridInfoItem.h"

#include <cmath>
#include <string>

#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfig.h"
#include "races/RaceView.h"
#include "races/VadEridItemData.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(VadEridInfoItem);

void VadEridInfoItem::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    RaceRowItem::configure(properties, context);
    if (properties.contains("myColor")) myColor = engine::parseColor(properties["myColor"]);
    if (properties.contains("otherColor")) otherColor = engine::parseColor(properties["otherColor"]);
}

void VadEridInfoItem::awake() {
    RaceRowItem::awake();
    myFrame = Vastrel::UI::UIBind::Child(node(), "myFrame", owner());
}

void VadEridInfoItem::UpdateData(const std::shared_ptr<SVData>& data) {
    // Data that is null or of another type reaches bind as a null row.
    bind(dynamic_cast<const VadEridItemData*>(data.get()));
}

void VadEridInfoItem::draw(const RaceRankItemData& data) {
    setScoreText(float(data.score));
    setItemStyle(data.isSelf);
}

// The score is rounded to a whole number, so 6.6 with a target of 10 reads "7/10".
void VadEridInfoItem::setScoreText(float score) {
    if (scoreText)
        scoreText->setText(std::to_string(std::lround(score)) + "/" +
                           std::to_string(GameConfig::VadEridActivity::RaceLevels()));
}

void VadEridInfoItem::setItemStyle(bool isSelf) {
    RaceView::show(myFrame, isSelf);
    const engine::Color c = isSelf ? myColor : otherColor;
    if (nameText) nameText->color = c;
    if (scoreText) scoreText->color = c;
    // Sprite lists hold the others' look at 0 and the player's at 1; a list too short for the
    // index leaves the current sprite in place.
    const size_t i = isSelf ? 1 : 0;
    if (itemBg && i < bgSprite.size()) itemBg->sprite = bgSprite[i];
    if (scoreBg && i < scoreSprite.size()) scoreBg->sprite = scoreSprite[i];
}

}  // namespace Quorrel
