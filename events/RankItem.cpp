/*
 * Fills one table row from a RankItemData. The list hands data to UpdateData, which casts it and
 * passes it to Init; Init then sets rank, name, avatar, score, reward and colours in turn and
 * binds the two buttons. A row can be filled again with other data, so the style methods switch
 * parts off as well as on. Taps go out through boxAction and itemAction, which the owner supplies.
 */
#include "events/RankItem.h"

#include <algorithm>

#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/DataMng.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(RankItem);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "RankItem";

void setActive(engine::Node* n, bool on) {
    if (n) n->setActive(on);
}
// Serves components, switching the node they sit on; an engine::Node pointer picks the plain
// overload above. Both accept null, so parts that were not bound need no check by the caller.
template <class T>
void setActive(T* c, bool on) {
    if (c) c->node()->setActive(on);
}
}  // namespace

void RankItem::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    SVItem::configure(properties, context);
    // A property left out keeps the member's present value, here the default from the header.
    bgSprite = properties.value("bgSprite", bgSprite);
    scoreSprite = properties.value("scoreSprite", scoreSprite);
    rankSprite = properties.value("rankSprite", rankSprite);
    boxSprite = properties.value("boxSprite", boxSprite);
    if (properties.contains("myColor")) myColor = engine::parseColor(properties["myColor"]);
    if (properties.contains("otherColor")) otherColor = engine::parseColor(properties["otherColor"]);
    if (properties.contains("No1Color")) No1Color = engine::parseColor(properties["No1Color"]);
}

void RankItem::awake() {
    engine::Node* n = node();
    rankNode = UIBind::Child(n, "rankNode", kOwner);
    itemBtn = UIBind::Get<engine::Button>(n, "itemBtn", kOwner, false);
    itemBg = UIBind::Get<engine::Image>(n, "itemBg", kOwner);
    rankImg = UIBind::Get<engine::Image>(n, "rankImg", kOwner);
    rankText = UIBind::Get<engine::Text>(n, "rankText", kOwner);
    headImg = UIBind::Get<engine::Image>(n, "headImg", kOwner);
    nameText = UIBind::Get<engine::Text>(n, "nameText", kOwner);
    scoreBg = UIBind::Get<engine::Image>(n, "scoreBg", kOwner, false);
    scoreText = UIBind::Get<engine::Text>(n, "scoreText", kOwner);
    boxBtn = UIBind::Get<engine::Button>(n, "boxBtn", kOwner, false);
    boxImg = UIBind::Get<engine::Image>(n, "boxImg", kOwner);
    cashReward = UIBind::Child(n, "cashReward", kOwner);
    cashText = UIBind::Get<engine::Text>(n, "cashText", kOwner);
    myFrame = UIBind::Child(n, "myFrame", kOwner, false);
}

RankItem::RewardLook RankItem::rewardLook(size_t boxSprites, int rank, size_t rewards) {
    RewardLook look;
    if (rank < 1) return look;
    const size_t r = size_t(rank);
    // With 3 box sprites, rank 2 shows a box whatever it pays. Rank 5 shows coins for one reward,
    // a box for two and nothing for none.
    look.box = boxSprites >= r || rewards > 1;
    look.cash = boxSprites < r && rewards == 1;
    // Ranks past the last sprite share it: rank 5 with 3 sprites gives min(5, 3) - 1 = 2.
    if (look.box && boxSprites > 0) look.boxSpriteIndex = std::min(r, boxSprites) - 1;
    return look;
}

void RankItem::UpdateData(const std::shared_ptr<SVData>& data) {
    // Data of another type casts to null, which Init treats as an empty row.
    Init(std::dynamic_pointer_cast<RankItemData>(data));
}

void RankItem::Init(std::shared_ptr<RankItemData> data) {
    Data = std::move(data);
    // A row without server data (the player not yet seated) shows nothing.
    if (!Data || Data->RankInfo.playerId.empty()) {
        setActive(rankNode, false);
        return;
    }
    setActive(rankNode, true);
    setRankStyle(Data->PlayerRank);
    RefreshName(Data->PlayerName);
    RefreshHead(Data->AvatarImageIndex);
    if (scoreText) scoreText->setText(std::to_string(Data->RankInfo.score));
    setRewardStyle(Data->rewardList, Data->PlayerRank);
    setItemStyle(Data->isSelf);
    if (nameText) {
        const bool first = Data->PlayerRank == 1;
        // First place outranks the own-row colour for the name, while the score text still uses
        // myColor on the player's row.
        nameText->color = first ? No1Color : Data->isSelf ? myColor : otherColor;
        // Passing false matters too: it clears the outline when a row that showed first place is
        // filled with another rank.
        if (auto* outline = nameText->node()->get<engine::Outline>()) outline->setEnabled(first);
    }
    UIBind::Click(boxBtn, [this] { onBoxBtnClick(); });
    UIBind::Click(itemBtn, [this] { onBtnClick(); });
}

void RankItem::setRankStyle(int rank) {
    if (rank < 1) {
        setActive(rankNode, false);
        return;
    }
    setActive(rankNode, true);
    // With 3 medal sprites, rank 3 uses index 2 and rank 4 shows the number instead.
    const bool medal = size_t(rank) <= rankSprite.size();
    if (medal && rankImg) rankImg->sprite = rankSprite[size_t(rank) - 1];
    setActive(rankImg, medal);
    setActive(rankText, !medal);
    if (!medal && rankText) rankText->setText(std::to_string(rank));
}

void RankItem::RefreshName(const std::string& name) {
    std::string shown = name;
    // An empty name falls back to the player's saved avatar name, and to "YOU" if that is empty as
    // well.
    if (shown.empty()) shown = DataMng::Instance().AvatarData.AvatarName;
    if (shown.empty()) shown = "YOU";
    if (nameText) nameText->setText(shown);
}

void RankItem::RefreshHead(int index) {
    if (headImg) headImg->sprite = "rank/avatar" + std::to_string(index);
}

void RankItem::setRewardStyle(const std::vector<RewardData>& list, int rank) {
    if (rank < 1) {
        setActive(rankNode, false);
        return;
    }
    const RewardLook look = rewardLook(boxSprite.size(), rank, list.size());
    setActive(boxBtn, look.box);
    setActive(cashReward, look.cash);
    if (look.box && boxImg && !boxSprite.empty()) boxImg->sprite = boxSprite[look.boxSpriteIndex];
    // The cash look is chosen only for a list of exactly one reward, so front() has an element to
    // return.
    if (look.cash && cashText) cashText->setText(std::to_string(list.front().count));
}

void RankItem::setItemStyle(bool isSelf) {
    setActive(myFrame, isSelf);
    if (scoreText) scoreText->color = isSelf ? myColor : otherColor;
    const size_t i = isSelf ? 1 : 0;
    // Index 0 is the look of other rows and 1 the player's own. A list too short for the index
    // leaves the image's sprite as it is.
    if (itemBg && i < bgSprite.size()) itemBg->sprite = bgSprite[i];
    if (scoreBg && i < scoreSprite.size()) scoreBg->sprite = scoreSprite[i];
}

void RankItem::onBoxBtnClick() {
    // The box image's position goes along so that the receiver can place something at the tapped
    // box.
    if (boxAction && Data && boxImg) boxAction(Data->rewardList, boxImg->node()->position());
}

void RankItem::onBtnClick() {
    if (itemAction) itemAction(this);
}

}  // namespace Quorrel
