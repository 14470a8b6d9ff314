/*
 * Shows the race room: rows with planes while the race runs, then the places and the claim of the
 * prize. Once bindRows has tied the views to the saved table, afterLoad lifts the canvases, picks
 * the place text and starts the planes. The table and the scores last shown live in the race
 * logic, so the animation carries on from there when the window is opened again. A claim settles
 * the race, opens the prize box and closes this window after it.
 */
#include "races/VadEridUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "events/BoxRewardUI.h"
#include "events/RankItemsTip.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "races/RaceView.h"
#include "races/VadEridData.h"
#include "races/VadEridItem.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(VadEridUI);

using Config = GameConfig::VadEridActivity;
using Vastrel::UI::UIBind;

namespace {
VadEridLogic& logic() {
    return LogicMng::Instance().VadEridLogic;
}
VadEridData& saved() {
    return logic().GetCurrentRankData();
}
}  // namespace

void VadEridUI::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    RaceRoomUI::configure(properties, context);
    animPlaneDelay = properties.value("animPlaneDelay", animPlaneDelay);
    animPlaneTime = properties.value("animPlaneTime", animPlaneTime);
}

void VadEridUI::OnCreate() {
    RaceRoomUI::OnCreate();
    engine::Node* n = node();
    for (int i = 0;; ++i) {
        auto* t = UIBind::Get<engine::Text>(n, "des" + std::to_string(i), owner(), false);
        if (!t) break;
        desArray.push_back(t);
    }
    levelDes = UIBind::Get<engine::Text>(n, "levelDes", owner());
    topBoxTip = UIBind::Get<RankItemsTip>(n, "topBoxTip", owner());
    for (int i = 0; i < 3; ++i) {
        auto* b = UIBind::Get<engine::Button>(n, "topBox" + std::to_string(i), owner());
        // A missing button is still pushed, as null, so the list index stays equal to the place
        // index that onTopBoxClick uses.
        btnList.push_back(b);
        UIBind::Click(b, [this, i] { onTopBoxClick(i); });
    }
    UIBind::Click(closeBtn, [this] { onCloseBtnClick(); });
}

GActivity& VadEridUI::race() const {
    return logic().activity;
}

int VadEridUI::secondsLeft() const {
    return logic().getDurationLeftTime();
}

engine::Task<bool> VadEridUI::fetchRankList() {
    return logic().C2SGetRankList();
}

void VadEridUI::refreshSelfProfile() {
    logic().refreshSelfNickNameAndAvatarIndex();
}

const RaceRankItemData* VadEridUI::ownSavedRow() const {
    return RaceView::ownRow(saved().rankList);
}

void VadEridUI::initView() {
    if (levelDes) {
        std::string text = levelDes->text();
        if (auto at = text.find("v1"); at != std::string::npos) {
            text.replace(at, 2, std::to_string(Config::RaceLevels()));
            levelDes->setText(text);
        }
    }
    const GActivityStatus s = race().status;
    engine::Log::info("<color=green>VadEridUI-->initView cStatus</color> " + RaceView::statusName(s));
    if (showStatusParts()) initRankView();
    if (s == GActivityStatus::Result) logic().needPopResult = false;
}

void VadEridUI::updateMyRank() {
    if (race().status != GActivityStatus::Result) return;
    const RaceRankItemData* own = ownSavedRow();
    const int r = own ? own->rank : 0;
    // Ranks start at 1 and texts at des0, so rank 2 shows des1. Without an own row, or with rank
    // 0, the texts are all hidden.
    for (size_t i = 0; i < desArray.size(); ++i) RaceView::show(desArray[i], own && int(i) == r - 1);
}

void VadEridUI::bindRows() {
    itemsList = rowViews<VadEridItem>();
    const auto& table = saved().rankList;
    const RaceRankItemData* own = ownSavedRow();
    // The index is a pointer distance, so ownSavedRow must point into this very table. The cast
    // makes the distance count in the table's element type, not in its base.
    const int m = own ? int(static_cast<const VadEridItemData*>(own) - table.data()) : -1;
    const bool claimable = claimOffered();
    for (size_t v = 0; v < itemsList.size(); ++v) {
        VadEridItem* view = itemsList[v];
        if (!view) continue;
        int index = int(v);
        view->claimOffered = claimable;
        // The player's own row moves to the top and the rows before it slide down one. With m = 2
        // and five rows the views take table rows 2, 0, 1, 3, 4; without an own row the saved
        // order stands. A view beyond the end of the table gets null.
        if (m >= 0) index = v == 0 ? m : int(v) <= m ? int(v) - 1 : int(v);
        view->bind(index < int(table.size()) ? &table[size_t(index)] : nullptr);
        view->boxAction = [this](const std::vector<RewardData>& list, engine::Vec2 at) {
            showBoxTips(list, at);
        };
        view->itemAction = [this](RaceRowItem* row) { changeAvatar(row); };
        view->claimBtnAction = [this](VadEridItem* row) { claimReward(row); };
    }
}

void VadEridUI::afterLoad(bool bound) {
    if (!bound) return;
    refreshCavansSortingOrder();
    RaceView::show(displayNode, true);
    updateMyRank();
    animUpdateScore();
}

void VadEridUI::animUpdateScore() {
    const int t = Config::RaceLevels();
    const auto& d = saved();
    // A record whose race began before the window's start also counts as over.
    const bool over = Vastrel::DateTimeUtil::Now() > d.endTime || d.raceTime < d.startTime;
    const bool result = race().status == GActivityStatus::Result;
    auto& shown = logic().lastScoreDic;
    const RaceRankItemData* own = ownSavedRow();
    // True when the player has already seen the race decided: the score last shown had reached the
    // target, or the race is over with a prize in the own row. It must be worked out before the
    // loop, which overwrites the shown scores.
    bool settled = false;
    if (own) {
        if (own->score >= t && shown.count(own->playerId)) settled = shown[own->playerId] >= t;
        if (over && result && !settled) settled = !own->rewardList.empty();
    }
    for (VadEridItem* view : itemsList) {
        const RaceRankItemData* row = view ? view->row() : nullptr;
        if (!row) continue;
        const std::string id = row->playerId;
        if (!shown.count(id)) shown[id] = 0;
        int from = 0;
        float to = 0;
        // After the end, rows with a prize stand at the target without moving, whatever their
        // score.
        if (result && over && !row->rewardList.empty()) {
            from = t;
            to = float(t);
        } else {
            // Unsettled, a row flies on from the score last shown: shown 3 and score 5 move the
            // plane from 3 to 5, and 5 is stored, so the next call starts and ends at 5. Settled,
            // it starts at its present score and does not move.
            from = settled ? row->score : shown[id];
            to = float(row->score);
        }
        view->setScoreText(float(from));
        view->animUpdateScore(from, to, animPlaneTime, animPlaneDelay);
        shown[id] = row->score;
    }
}

void VadEridUI::refreshCavansSortingOrder() {
    auto* canvas = node()->get<engine::Canvas>();
    const int base = canvas ? canvas->sortingOrder : 0;
    // Remembers the order just applied. When update finds the window's canvas at another one, it
    // runs this again, so the nested canvases stay one step above the window: 11 for a window at
    // 10.
    uiSortingOrder = base;
    if (boxTip) refreshItemsCavansSortingOrder(boxTip->node(), base);
    for (VadEridItem* view : itemsList)
        if (view) refreshItemsCavansSortingOrder(view->node(), base);
}

void VadEridUI::refreshItemsCavansSortingOrder(engine::Node* root, int baseSortingOrder) {
    if (!root) return;
    std::vector<engine::Canvas*> canvases;
    root->getAllInChildren(canvases, false);
    for (auto* c : canvases) {
        c->overrideSorting = true;
        c->sortingOrder = baseSortingOrder + 1;
    }
}

void VadEridUI::update() {
    RaceRoomUI::update();
    if (auto* canvas = node()->get<engine::Canvas>(); canvas && canvas->sortingOrder != uiSortingOrder)
        refreshCavansSortingOrder();
}

void VadEridUI::hideBoxTips() {
    RaceRoomUI::hideBoxTips();
    if (topBoxTip && topBoxTip->node()->activeSelf()) topBoxTip->hideItemsTips();
}

void VadEridUI::onTopBoxClick(int index) {
    // The bounds match the three prize lists and the three buttons made in OnCreate. While the tip
    // is open, further clicks do nothing.
    if (!topBoxTip || topBoxTip->node()->activeSelf() || index < 0 || index > 2) return;
    const std::vector<RewardData>* lists[] = {&Config::WinRewardList, &Config::SecondRewardList,
                                              &Config::ThirdRewardList};
    if (engine::Button* b = btnList[size_t(index)])
        topBoxTip->showItemsTips(*lists[index], b->node()->position());
}

bool VadEridUI::claimOffered() const {
    return race().status == GActivityStatus::Result && !saved().gotReward;
}

void VadEridUI::claimReward(VadEridItem* row) {
    if (!canClick || !row) return;
    const RaceRankItemData* data = row->row();
    if (!data) return;
    if (!data->isSelf || !claimOffered()) {
        // While the race runs the places can still change: the prize is only shown.
        if (!data->rewardList.empty()) row->onBoxBtnClick();
        return;
    }
    // Locked before anything is paid, and not unlocked in this method, so a second tap cannot
    // start another claim.
    canClick = false;
    const RaceRankItemData* own = ownSavedRow();
    if (!own || own->rank <= 0 || own->rewardList.empty()) {
        closeUI();
        return;
    }
    // Rank and prize are copied before settling, because own points into the saved table, which
    // belongs to the logic.
    const int rank = own->rank;
    const std::vector<RewardData> prize = own->rewardList;
    logic().AddMyRankRewardData();
    auto* box = dynamic_cast<BoxRewardUI*>(UIHelp::Open("BoxRewardUI"));
    if (!box) {
        closeUI();
        return;
    }
    box->initView(rank, prize);
    const engine::Ref<VadEridUI> self(this);
    box->closeAction = [self] {
        // The next start dialog is offered before the room closes. This step needs only the logic,
        // so it works even if the window is gone by then.
        if (logic().IsNeedToShowStart()) logic().ShowStart();
        if (VadEridUI* w = self.tryGet()) w->closeUI();
    };
}

void VadEridUI::onCloseBtnClick() {
    if (!canClick) return;
    canClick = false;
    if (race().status == GActivityStatus::Result) {
        // A place without a prize, or no place at all, is settled by leaving: otherwise the
        // race would wait for a claim that can never come.
        const RaceRankItemData* own = ownSavedRow();
        // With a prize still unclaimed nothing is settled here, so claimOffered stays true.
        if (!own || own->rewardList.empty()) logic().AddMyRankRewardData();
    }
    closeUI();
}

}  // namespace Quorrel
