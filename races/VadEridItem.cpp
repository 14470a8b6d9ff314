/*
 * Draws one race row whose plane moves along a slider track. Binding leads to draw, which sets
 * score, prize box and style at once, while animUpdateScore runs a tween that calls setScoreText
 * on each update, so still and moving rows share the same placement code. The track is twice the
 * target long: the first half shows the climb, and the second half is used by the flight of a row
 * that reaches the target. Taps are passed on through boxAction and claimBtnAction.
 */
#include "races/VadEridItem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfig.h"
#include "races/RaceView.h"
#include "races/VadEridItemData.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(VadEridItem);

using Vastrel::UI::UIBind;

namespace {
int target() {
    // Kept at 1 or more because setScoreText divides by it.
    return std::max(1, GameConfig::VadEridActivity::RaceLevels());
}
}  // namespace

void VadEridItem::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    RaceRowItem::configure(properties, context);
    rewardBgSprite = properties.value("rewardBgSprite", rewardBgSprite);
    planeSprite = properties.value("planeSprite", planeSprite);
    rewardRankSprite = properties.value("rewardRankSprite", rewardRankSprite);
    boxSprite = properties.value("boxSprite", boxSprite);
    if (properties.contains("myColor")) myColor = engine::parseColor(properties["myColor"]);
    if (properties.contains("otherColor")) otherColor = engine::parseColor(properties["otherColor"]);
}

void VadEridItem::awake() {
    RaceRowItem::awake();
    engine::Node* n = node();
    rewardBg = UIBind::Get<engine::Image>(n, "rewardBg", owner(), false);
    plane = UIBind::Get<engine::Image>(n, "plane", owner(), false);
    rankBtn = UIBind::Get<engine::Button>(n, "rankBtn", owner(), false);
    scoreSlider = UIBind::Get<engine::Slider>(n, "scoreSlider", owner(), false);
    rankLayoutImg = UIBind::Get<engine::Image>(n, "rankLayoutImg", owner(), false);
    claimText = UIBind::Child(n, "claimText", owner(), false);
    claimBtn = UIBind::Get<engine::Button>(n, "claimBtn", owner(), false);
    boxBtn = UIBind::Get<engine::Button>(n, "boxBtn", owner(), false);
    boxImg = UIBind::Get<engine::Image>(n, "boxImg", owner());
    rewardAnim = UIBind::Get<engine::Animator>(n, "rewardAnim", owner(), false);
    UIBind::Click(boxBtn, [this] { onBoxBtnClick(); });
    UIBind::Click(rankBtn, [this] { onRankBtnClick(); });
    UIBind::Click(claimBtn, [this] { onClaimBtnClick(); });
}

void VadEridItem::onDisable() {
    // The tween's callbacks hold this row's raw pointer, so the flight must not go on once the row
    // is disabled.
    flight.kill();
}

void VadEridItem::UpdateData(const std::shared_ptr<SVData>& data) {
    bind(dynamic_cast<const VadEridItemData*>(data.get()));
}

void VadEridItem::draw(const RaceRankItemData& data) {
    setScoreText(float(data.score));
    setRewardStyle(data.rewardList, data.rank);
    setItemStyle(data.isSelf);
    if (rankLayoutImg) {
        const bool framed = data.rank != 1 || !rankFirst;
        const bool has = framed && size_t(data.rank) <= rewardRankSprite.size();
        if (has) rankLayoutImg->sprite = rewardRankSprite[size_t(data.rank) - 1];
        RaceView::show(rankLayoutImg, has);
    }
}

// Puts the plane at the fill's tip, measured from the track's middle: on a track 400 wide, a fill
// of 0.25 gives x = (0.25 - 0.5) * 400 = -100. The height is left as it was. The slider is set
// without notifying, so its listeners do not take this for input.
void VadEridItem::placePlane(float value) {
    if (!scoreSlider) return;
    scoreSlider->setValueWithoutNotify(value);
    if (!plane) return;
    // The plane rides the tip of the track's fill; the label travels with it.
    const float width = scoreSlider->node()->size().x;
    const float v = std::clamp(scoreSlider->normalizedValue(), 0.0f, 1.0f);
    engine::Node* p = plane->node();
    p->setAnchoredPosition({(v - 0.5f) * width, p->anchoredPosition().y});
}

void VadEridItem::setScoreText(float score) {
    const int t = target();
    // With a target of 10, a score of 5 gives 0.25 and 10 gives 0.5. Only the shifted scores from
    // animUpdateScore go further, up to 20 and the track's end, while the label below stays capped
    // at 10.
    placePlane(score / (2.0f * float(t)));
    const long n = std::lround(score);
    if (!scoreText) return;
    RaceView::show(scoreText->node()->parent(), n > 0);
    scoreText->setText(std::to_string(std::min<long>(n, t)));
}

void VadEridItem::animUpdateScore(int from, float to, float time, float delay) {
    const int t = target();
    flight.kill();
    float start = float(from);
    // A score at the target is moved up by a whole target to reach the track's second half. With a
    // target of 10, going from 8 to 10 flies from 8 to 20, that is from 0.4 to 1.0 of the track;
    // 10 to 10 becomes 20 to 20 and does not move.
    if (start >= float(t)) start += float(t);
    if (to > float(t - 1)) to += float(t);
    // Placed before the tween begins, so the old score is on show during the delay.
    setScoreText(start);
    const bool self = bound.isSelf;
    if (to != start) {
        // Both values are shared with the tween's callbacks because they must outlive this call;
        // shown lets the finish effect start once per flight.
        auto progress = std::make_shared<float>(0.0f);
        auto shown = std::make_shared<bool>(false);
        const float trackWidth = scoreSlider ? scoreSlider->node()->size().x : 0;
        const float parentWidth =
            scoreSlider && scoreSlider->node()->parent() ? scoreSlider->node()->parent()->size().x : 0;
        flight = engine::Tweens::to([progress] { return *progress; }, [progress](float p) { *progress = p; },
                                    1.0f, time)
                     .setDelay(delay)
                     .setTarget(node())
                     .onUpdate([this, progress, shown, start, to, t, self, trackWidth, parentWidth] {
                         const float p = *progress;
                         const float score = start + (to - start) * p;
                         setScoreText(score);
                         // The distance test uses progress, not the plane's position: with track
                         // and parent both 400 wide it passes once p exceeds 0.875. Without a
                         // slider both widths are 0, the test holds from the start and the score
                         // alone decides.
                         if (!*shown && trackWidth * p > parentWidth - 50 && score > float(t - 1)) {
                             *shown = true;
                             if (rewardAnim)
                                 rewardAnim->play(self ? "vadEridItemMyReward" : "vadEridItemOtherReward");
                         }
                     });
        return;
    }
    // Nothing moves here, so the row goes straight to its resting animation. A shifted score still
    // passes the test below, 20 being above 9.
    if (!rewardAnim) return;
    if (to > float(t - 1))
        rewardAnim->play(self ? "vadEridItemMyShow" : "vadEridItemOtherShow");
    else
        rewardAnim->play("vadEridItemIdle");
}

void VadEridItem::setRewardStyle(const std::vector<RewardData>& list, int rank) {
    if (rank < 1) {
        RaceView::show(rankNode, false);
        return;
    }
    const bool box = !list.empty();
    RaceView::show(boxBtn, box);
    // Places beyond the list reuse its last picture: with three sprites, place 2 takes index 1 and
    // place 5 takes index 2. The early return above keeps the place at 1 or more, so the index
    // cannot drop below 0.
    if (box && boxImg && !boxSprite.empty())
        boxImg->sprite = boxSprite[std::min<size_t>(size_t(rank), boxSprite.size()) - 1];
}

void VadEridItem::setItemStyle(bool isSelf) {
    if (nameText) nameText->color = isSelf ? myColor : otherColor;
    const size_t i = isSelf ? 1 : 0;
    // A missing image or a list too short for the index is skipped, keeping the sprite already
    // there.
    const auto pick = [i](engine::Image* image, const std::vector<std::string>& sprites) {
        if (image && i < sprites.size()) image->sprite = sprites[i];
    };
    pick(itemBg, bgSprite);
    pick(scoreBg, scoreSprite);
    pick(plane, planeSprite);
    pick(rewardBg, rewardBgSprite);
    RaceView::show(claimText, isSelf && claimOffered && !bound.rewardList.empty());
}

void VadEridItem::onBoxBtnClick() {
    // The box and the place badge offer the same prize list; only the position handed to the tip
    // differs.
    if (boxAction && row() && boxImg) boxAction(bound.rewardList, boxImg->node()->position());
}

void VadEridItem::onRankBtnClick() {
    if (boxAction && row() && rankImg) boxAction(bound.rewardList, rankImg->node()->position());
}

void VadEridItem::onClaimBtnClick() {
    if (claimBtnAction) claimBtnAction(this);
}

}  // namespace Quorrel
