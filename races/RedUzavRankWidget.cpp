/*
 * Binds the saved room table to the row views and then plays the gain of the level just won.
 * RowsFlow fetches the table if it is empty, binds the rows and starts RankUpFlow, which compares
 * the standing before and after the gain. After a climb the rows are first put back at their old
 * places, the collect effect plays, and they slide to the new ones; without a climb only the score
 * changes. The flows hold Refs and check them after each await, as the panel can go away
 * meanwhile.
 */
#include "races/RedUzavRankWidget.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Wait.h"
#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "races/RaceRankUp.h"
#include "races/RaceView.h"
#include "races/RedUzavData.h"
#include "races/RedUzavItem.h"
#include "ui/UIBind.h"
#include "ui/UIUtil.h"
#include "ui/UIUtil2.h"

namespace Quorrel {

ENGINE_COMPONENT(RedUzavRankWidget);

using Vastrel::UI::UIBind;

namespace {
RedUzavLogic& logic() {
    return LogicMng::Instance().RedUzavLogic;
}
const char* collectState() {
    // The same name serves to play the state and to measure its length, so both follow the
    // multiplier.
    return GameCtrl::Instance().activityScoreMulti > 1 ? "collectScoreFromUpX2" : "collectScoreFromUp";
}
void setScore(RedUzavItem* view, int score) {
    if (view && view->scoreText) view->scoreText->setText(std::to_string(score));
}
}  // namespace

void RedUzavRankWidget::awake() {
    RaceRankWidget::awake();
    engine::Node* n = node();
    goNode = UIBind::Child(n, "goNode", owner());
    collectAnim = UIBind::Get<engine::Animator>(n, "collectAnim", owner());
    collectImage = UIBind::Get<engine::Image>(n, "collectImage", owner());
    collectText = UIBind::Get<engine::Text>(n, "collectText", owner());
    collectDoubleText = UIBind::Get<engine::Text>(n, "collectDoubleText", owner());
}

void RedUzavRankWidget::beforeView() {
    initItems();
    // The effect stays hidden until RankUpFlow has a gain to show.
    if (collectAnim) RaceView::show(collectAnim->node(), false);
}

void RedUzavRankWidget::initView() {
    RaceRankWidget::initView();
    RaceView::show(goNode, race().status == GActivityStatus::Go);
}

void RedUzavRankWidget::initItems() {
    if (!rankNode || rankNode->childCount() == 0) return;
    itemsList =
        Vastrel::UI::UIUtil::AddChildrenInLayoutGroup<RedUzavItem>(rankNode, int(rankNode->childCount()));
    // The container lists the places from the bottom up.
    std::reverse(itemsList.begin(), itemsList.end());
}

GActivity& RedUzavRankWidget::race() const {
    return logic().activity;
}

GActivity& RedUzavRankWidget::otherRace() const {
    return LogicMng::Instance().VadEridLogic.activity;
}

bool RedUzavRankWidget::checkLevelClearActive() const {
    return logic().checkLevelClearActive();
}

bool RedUzavRankWidget::otherCheckLevelClearActive() const {
    return LogicMng::Instance().VadEridLogic.checkLevelClearActive();
}

int RedUzavRankWidget::secondsLeft() const {
    return logic().getDurationLeftTime();
}

engine::Task<bool> RedUzavRankWidget::fetchRankList() {
    return logic().C2SGetRankList();
}

engine::Task<bool> RedUzavRankWidget::join() {
    return logic().C2SJoin();
}

const RaceRankItemData* RedUzavRankWidget::ownSavedRow() const {
    return RaceView::ownRow(logic().GetCurrentRankData().rankList);
}

void RedUzavRankWidget::initRankView() {
    RowsFlow(engine::Ref<RedUzavRankWidget>(this)).detach("RedUzavRankWidget::initRankView");
}

engine::Task<void> RedUzavRankWidget::RowsFlow(engine::Ref<RedUzavRankWidget> self) {
    RedUzavRankWidget* w = self.tryGet();
    if (!w) co_return;
    // Remembered so that a status change during the fetch stops the flow before it binds rows for
    // a state that has passed.
    const GActivityStatus s0 = w->race().status;
    // The level's upload refreshed the saved table; only a missing one is fetched.
    if (logic().GetCurrentRankData().rankList.empty()) {
        co_await logic().C2SGetRankList();
        w = self.tryGet();
        if (!w) co_return;
    }
    if (w->race().status != s0) co_return;
    const auto& table = logic().GetCurrentRankData().rankList;
    for (size_t i = 0; i < w->itemsList.size(); ++i) {
        RedUzavItem* view = w->itemsList[i];
        if (!view) continue;
        // Views beyond the end of the table are bound to null: with 3 saved rows and 5 views, the
        // last two get no data.
        view->bind(i < table.size() ? &table[i] : nullptr);
        // The row holds a Ref rather than a plain pointer, so a click after the panel is gone does
        // nothing.
        view->itemAction = [self](RaceRowItem* row) {
            if (RedUzavRankWidget* p = self.tryGet()) p->showUI(row);
        };
    }
    w->animRankUp();
}

void RedUzavRankWidget::showUI(RaceRowItem*) {
    // Clicks are ignored while the panel is locked or its level-clear animation is still running.
    if (!canClick || !checkLevelClearAnimFinished()) return;
    openRoom();
}

void RedUzavRankWidget::animRankUp() {
    RankUpFlow(engine::Ref<RedUzavRankWidget>(this)).detach("RedUzavRankWidget::animRankUp");
}

engine::Task<void> RedUzavRankWidget::CollectFlow(engine::Ref<RedUzavRankWidget> self,
                                                  engine::Ref<RedUzavItem> view) {
    RedUzavRankWidget* w = self.tryGet();
    RedUzavItem* v = view.tryGet();
    if (!w || !v) co_return;
    if (w->collectImage && v->scoreIcon) w->collectImage->sprite = v->scoreIcon->sprite;
    if (w->collectAnim && v->scoreIcon) {
        w->collectAnim->node()->setPosition(v->scoreIcon->node()->position());
        w->collectAnim->play(collectState());
    }
    // The length is read two frame ends after play, which gives the animator time to enter the
    // state. The panel is looked up again afterwards, because it may have been destroyed in
    // between.
    co_await engine::endOfFrame();
    co_await engine::endOfFrame();
    w = self.tryGet();
    if (!w) co_return;
    const float length = UIUtil2::getAnimStateLength(w->collectAnim, collectState());
    co_await Vastrel::AsyncHelp::Delay(length);
}

engine::Task<void> RedUzavRankWidget::RankUpFlow(engine::Ref<RedUzavRankWidget> self) {
    RedUzavRankWidget* w = self.tryGet();
    if (!w) co_return;
    const auto& d = logic().GetCurrentRankData();
    std::vector<const RaceRankItemData*> table;
    for (const auto& r : d.rankList) table.push_back(&r);
    const std::string id = DataMng::Instance().PlayerData.Id();
    const int gained = logic().gameScoreFromLevel;
    const RaceRankUp up = RaceRankUp::Compute(table, d.score, id, gained);
    // If the player is not in the table the gain stays stored. Otherwise it is cleared right away,
    // before the first await, so another pass cannot play the same suns again; this flow goes on
    // with its copy.
    if (!up.found) co_return;
    logic().clearScoreFromLevel();
    // The gain already contains the multiplier, so dividing recovers the plain count: a gain of 10
    // at a multiplier of 2 shows "+10" and "+5". The lower limit of 1 prevents a division by zero.
    const int multi = std::max(1, GameCtrl::Instance().activityScoreMulti);
    if (w->collectDoubleText) w->collectDoubleText->setText("+" + std::to_string(gained));
    if (w->collectText) w->collectText->setText("+" + std::to_string(gained / multi));
    co_await engine::endOfFrame();
    w = self.tryGet();
    if (!w) co_return;

    const auto rankOf = [](RedUzavItem* v) { return v && v->row() ? v->row()->rank : 0; };
    // Held as Refs because the collect effect is awaited inside the loop below, and rows may
    // disappear during it.
    std::vector<engine::Ref<RedUzavItem>> moved;
    for (RedUzavItem* v : w->itemsList)
        if (std::find(up.movedRanks.begin(), up.movedRanks.end(), rankOf(v)) != up.movedRanks.end())
            moved.emplace_back(v);
    // The old place needs its row view; without one the effect plays where the player stands.
    const size_t from = size_t(std::max(up.rankFrom, 1) - 1);
    if (!moved.empty() && from < w->itemsList.size() && w->itemsList[from]) {
        RaceView::show(w->collectAnim ? w->collectAnim->node() : nullptr, true);
        // Read before the loop, which moves this row as well.
        const engine::Vec2 oldPlace = w->itemsList[from]->rankNode->position();
        // Goes from the bottom up because each overtaken row starts at the place of the row above
        // it, which must not have been moved yet. In a climb from 4 to 2, index 3 takes the place
        // of index 2, index 2 that of index 1, and the player's row at index 1 takes the old place
        // at index 3.
        for (size_t i = w->itemsList.size(); i-- > 0;) {
            RedUzavItem* v = w->itemsList[i];
            if (std::find_if(moved.begin(), moved.end(), [v](const auto& r) { return r.tryGet() == v; }) ==
                moved.end())
                continue;
            if (rankOf(v) == up.rankTo) {
                // The old score stands while the suns fly in; the new one is set after the effect.
                setScore(v, up.scoreFrom);
                v->rankNode->setPosition(oldPlace);
                co_await CollectFlow(self, engine::Ref<RedUzavItem>(v));
                w = self.tryGet();
                if (!w) co_return;
            } else if (i > 0 && w->itemsList[i - 1]) {
                v->rankNode->setPosition(w->itemsList[i - 1]->rankNode->position());
            }
        }
        for (const auto& ref : moved) {
            RedUzavItem* v = ref.tryGet();
            if (!v || !v->row()) continue;
            setScore(v, v->row()->score);
            // A row's rankNode rests at its parent's origin, so moving to zero brings each shifted
            // row to its new place.
            engine::Tweens::moveLocal(v->rankNode, {0, 0}, 0.5);
        }
        co_return;
    }
    // Without rows to move, an effect is worth playing only if suns were gained.
    if (gained < 1) co_return;
    RedUzavItem* own = nullptr;
    for (RedUzavItem* v : w->itemsList)
        if (rankOf(v) == up.rankTo) {
            own = v;
            break;
        }
    if (!own) co_return;
    RaceView::show(w->collectAnim ? w->collectAnim->node() : nullptr, true);
    setScore(own, up.scoreFrom);
    const engine::Ref<RedUzavItem> ownRef(own);
    co_await CollectFlow(self, ownRef);
    // The row is looked up again after the wait and gets its final score only if it still exists
    // and has data.
    if (RedUzavItem* v = ownRef.tryGet(); v && v->row()) setScore(v, v->row()->score);
}

}  // namespace Quorrel
