/*
 * Feeds the panel shown after a level: the overrides hand the base widget this race's activity,
 * clock, join and table from the race logic, and the rows are filled here. Waking collects the row
 * views; a request for the rows then refetches the table, binds view i to table row i and places
 * the finish line. The saved table belongs to the logic, so the panel holds only views of it.
 */
#include "races/VadEridRankWidget.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "races/RaceView.h"
#include "races/VadEridData.h"
#include "races/VadEridInfoItem.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(VadEridRankWidget);

namespace {
VadEridLogic& logic() {
    return LogicMng::Instance().VadEridLogic;
}
}  // namespace

void VadEridRankWidget::awake() {
    RaceRankWidget::awake();
    finishLine = Vastrel::UI::UIBind::Child(node(), "finishLine", owner());
    displayNode = Vastrel::UI::UIBind::Child(node(), "displayNode", owner());
    initItems();
}

void VadEridRankWidget::initItems() {
    // Clearing first keeps a repeated call from listing a row twice. The order of the children
    // matters, as view i later takes table row i.
    itemsList.clear();
    if (!rankNode) return;
    for (const auto& child : rankNode->children())
        if (auto* item = child->get<VadEridInfoItem>()) itemsList.push_back(item);
}

void VadEridRankWidget::initView() {
    engine::Log::info("<color=green>VadEridRankWidget-->initView</color> " +
                      RaceView::statusName(race().status));
    RaceRankWidget::initView();
}

GActivity& VadEridRankWidget::race() const {
    return logic().activity;
}

GActivity& VadEridRankWidget::otherRace() const {
    return LogicMng::Instance().RedUzavLogic.activity;
}

bool VadEridRankWidget::checkLevelClearActive() const {
    return logic().checkLevelClearActive();
}

bool VadEridRankWidget::otherCheckLevelClearActive() const {
    return LogicMng::Instance().RedUzavLogic.checkLevelClearActive();
}

int VadEridRankWidget::secondsLeft() const {
    return logic().getDurationLeftTime();
}

engine::Task<bool> VadEridRankWidget::fetchRankList() {
    return logic().C2SGetRankList();
}

engine::Task<bool> VadEridRankWidget::join() {
    return logic().C2SJoin();
}

const RaceRankItemData* VadEridRankWidget::ownSavedRow() const {
    return RaceView::ownRow(logic().GetCurrentRankData().rankList);
}

void VadEridRankWidget::initRankView() {
    RowsFlow(engine::Ref<VadEridRankWidget>(this)).detach("VadEridRankWidget::initRankView");
}

// Runs detached, so the widget may be destroyed while the reply is awaited: the reference is
// passed by value to live in the coroutine, and the raw pointer is fetched again after the wait.
engine::Task<void> VadEridRankWidget::RowsFlow(engine::Ref<VadEridRankWidget> self) {
    VadEridRankWidget* w = self.tryGet();
    if (!w) co_return;
    const GActivityStatus s0 = w->race().status;
    RaceView::show(w->displayNode, false);
    co_await logic().C2SGetRankList();  // on failure the saved table stands
    w = self.tryGet();
    if (!w) co_return;
    int reached = 0;
    // After a status change during the wait the rows are not bound and displayNode stays hidden.
    // The table is looked up only now, since a reply can rebuild it.
    if (w->race().status == s0) {
        const auto& table = logic().GetCurrentRankData().rankList;
        const int target = GameConfig::VadEridActivity::RaceLevels();
        for (size_t i = 0; i < w->itemsList.size(); ++i) {
            VadEridInfoItem* view = w->itemsList[i];
            if (!view) continue;
            view->bind(i < table.size() ? &table[i] : nullptr);
            view->itemAction = [self](RaceRowItem* row) {
                if (VadEridRankWidget* p = self.tryGet()) p->onClickItem(row);
            };
            if (i < table.size() && table[i].score >= target) ++reached;
        }
        RaceView::show(w->displayNode, true);
    }
    // With two bound rows at or past the target the index is 2, which makes the line third among
    // its siblings.
    if (w->finishLine) w->finishLine->setSiblingIndex(reached);
}

void VadEridRankWidget::onClickItem(RaceRowItem*) {
    if (!canClick || !checkLevelClearAnimFinished()) return;
    openRoom();
}

}  // namespace Quorrel
