/*
 * Runs the room window on top of RaceRoomUI, reading its state from RedUzavLogic's current rank
 * data. bindRows fills the rows while they are hidden, afterLoad then starts a detached flow that
 * turns them on one at a time, and updateMyRank picks buttons and prize from the saved place and
 * the race status. Leaving is guarded by canClick, so the first tap wins: OK and continue collect
 * the reward and fly any coins before closing, while close just shuts the window.
 */
#include "races/RedUzavUI.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/RankItemsTip.h"
#include "events/RewardIconItem.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "races/RaceView.h"
#include "races/RedUzavData.h"
#include "races/RedUzavItem.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(RedUzavUI);

using Vastrel::UI::UIBind;

namespace {
RedUzavLogic& logic() {
    return LogicMng::Instance().RedUzavLogic;
}
RedUzavData& saved() {
    return logic().GetCurrentRankData();
}
}  // namespace

void RedUzavUI::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    RaceRoomUI::configure(properties, context);
    intervalTime = properties.value("intervalTime", intervalTime);
}

void RedUzavUI::OnCreate() {
    RaceRoomUI::OnCreate();
    engine::Node* n = node();
    rankText = UIBind::Get<engine::Text>(n, "rankText", owner());
    rewardNode = UIBind::Child(n, "rewardNode", owner());
    rewardBox = UIBind::Get<engine::Button>(n, "rewardBox", owner());
    bigBoxTip = UIBind::Get<RankItemsTip>(n, "bigBoxTip", owner());
    noRewardNode = UIBind::Child(n, "noRewardNode", owner());
    prizeList = UIBind::Child(n, "prizeList", owner(), false);
    prizeItems = RewardIconItem::inChildren(prizeList);
    okBtn = UIBind::Get<engine::Button>(n, "okBtn", owner());
    continueBtn = UIBind::Get<engine::Button>(n, "continueBtn", owner());
    UIBind::Click(closeBtn, [this] { onCloseBtnClick(); });
    UIBind::Click(okBtn, [this] { onOkBtnClick(); });
    UIBind::Click(continueBtn, [this] { onOkBtnClick(); });
    UIBind::Click(rewardBox, [this] { onRewardBoxClick(); });
}

GActivity& RedUzavUI::race() const {
    return logic().activity;
}

int RedUzavUI::secondsLeft() const {
    return logic().getDurationLeftTime();
}

engine::Task<bool> RedUzavUI::fetchRankList() {
    return logic().C2SGetRankList();
}

void RedUzavUI::refreshSelfProfile() {
    logic().refreshSelfNickNameAndAvatarIndex();
}

const RaceRankItemData* RedUzavUI::ownSavedRow() const {
    return RaceView::ownRow(saved().rankList);
}

void RedUzavUI::initView() {
    const GActivityStatus s = race().status;
    if (s != GActivityStatus::Go && s != GActivityStatus::Result) return;
    showStatusParts();
    initRankView();
    // The flag is lowered and saved as soon as the result is on display, so it stays down even if
    // the window goes away before the race is settled.
    if (s == GActivityStatus::Result && saved().needPopResult) {
        saved().needPopResult = false;
        DataMng::Instance().OtherData.Save();
    }
}

// Sets the running-race look first, then overrides it for Result. Place 3 shows "3" with the close
// button alone during the race and continue alone once it is over; a place of 0 or below leaves
// the text empty.
void RedUzavUI::updateMyRank() {
    RaceView::show(okBtn, false);
    RaceView::show(continueBtn, false);
    RaceView::show(closeBtn, true);
    const int r = saved().rank;
    if (rankText) rankText->setText(r <= 0 ? "" : std::to_string(r));
    if (race().status == GActivityStatus::Result) {
        // Every place but the first leaves through continue, a place of 0 included, so each
        // ended race can be settled and the next one offered.
        RaceView::show(okBtn, r == 1);
        RaceView::show(continueBtn, r != 1);
        RaceView::show(closeBtn, r == 1);
    }
    RaceView::show(rewardNode, r == 1);
    RaceView::show(noRewardNode, r != 1);
    showPrize(r == 1);
}

void RedUzavUI::showPrize(bool shown) {
    RaceView::show(prizeList, shown);
    if (!shown) return;
    const auto& prize = GameConfig::RedUzavActivity::WinRewardList;
    // Slots and prizes are matched by index: with 4 slots and 2 prizes, slots 0 and 1 are filled
    // and 2 and 3 hidden. Prizes beyond the last slot are not shown.
    for (size_t i = 0; i < prizeItems.size(); ++i) {
        RaceView::show(prizeItems[i]->node(), i < prize.size());
        if (i < prize.size()) prizeItems[i]->show(prize[i].type, prize[i].count);
    }
}

void RedUzavUI::bindRows() {
    itemsList = rowViews<RedUzavItem>();
    const auto& table = saved().rankList;
    for (size_t v = 0; v < itemsList.size(); ++v) {
        RedUzavItem* view = itemsList[v];
        if (!view) continue;
        // Rows start hidden so that RevealFlow can switch them on in order; rows past the table's
        // end are bound to null.
        view->node()->setActive(false);
        view->bind(v < table.size() ? &table[v] : nullptr);
        view->boxAction = [this](const std::vector<RewardData>& list, engine::Vec2 at) {
            showBoxTips(list, at);
        };
        view->itemAction = [this](RaceRowItem* row) { changeAvatar(row); };
    }
    updateMyRank();
}

void RedUzavUI::afterLoad(bool) {
    // While the window is inactive no reveal starts, and the rows stay hidden as bindRows left
    // them.
    if (node()->activeInHierarchy()) animItem();
}

void RedUzavUI::animItem() {
    // Raising the counter retires an earlier reveal: its next wake-up finds a different number and
    // ends.
    RevealFlow(engine::Ref<RedUzavUI>(this), ++reveals).detach("RedUzavUI::animItem");
}

engine::Task<void> RedUzavUI::RevealFlow(engine::Ref<RedUzavUI> self, int reveal) {
    for (size_t i = 0;; ++i) {
        // The window may be destroyed during the delay, so the pointer is fetched anew on each
        // pass. Row 0 appears at once and row 4 after four pauses, about 0.15 s at the default
        // 0.038.
        RedUzavUI* w = self.tryGet();
        if (!w || w->reveals != reveal || i >= w->itemsList.size()) co_return;
        if (RedUzavItem* view = w->itemsList[i]) view->node()->setActive(true);
        const float pause = w->intervalTime;
        co_await Vastrel::AsyncHelp::Delay(pause);
    }
}

void RedUzavUI::hideBoxTips() {
    RaceRoomUI::hideBoxTips();
    if (bigBoxTip && bigBoxTip->node()->activeSelf()) bigBoxTip->hideItemsTips();
}

void RedUzavUI::onRewardBoxClick() {
    if (!canClick || !bigBoxTip || !rewardBox) return;
    const std::vector<RewardData> prize = GameConfig::RedUzavActivity::WinRewardList;
    bigBoxTip->showItemsTips(prize, rewardBox->node()->position());
}

void RedUzavUI::onOkBtnClick() {
    if (!canClick) return;
    // Lowered before the flow starts, so a second tap on OK, continue or close is ignored while
    // the coins are in the air.
    canClick = false;
    OkFlow(engine::Ref<RedUzavUI>(this)).detach("RedUzavUI::onOkBtnClick");
}

engine::Task<void> RedUzavUI::OkFlow(engine::Ref<RedUzavUI> self) {
    RedUzavUI* w = self.tryGet();
    if (!w) co_return;
    // Collected before the flow first suspends, so losing the window during the coin flight skips
    // only the closing.
    const int coins = logic().AddMyRankRewardData();
    if (coins > 0) {
        engine::Node* from = nullptr;
        if (!w->itemsList.empty() && w->itemsList[0] && w->itemsList[0]->boxBtn)
            from = w->itemsList[0]->boxBtn->node();
        co_await UIHelp::FlyCash(coins, false, CashBarType::WithPlusButton, from, 8);
        w = self.tryGet();
        if (!w) co_return;
    }
    w->closeUI();
}

void RedUzavUI::onCloseBtnClick() {
    if (!canClick) return;
    canClick = false;
    closeUI();
}

}  // namespace Quorrel
