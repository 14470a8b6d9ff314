/*
 * Presents the league page: a countdown or result banner, the scrolling table, a pinned copy of
 * the player's own row, a reward pop-over and the claim button. ShowRankFlow posts the score,
 * fetches the group, copies the saved rows into RankList, fills the list view and then lets
 * CheckRankUpAnim choose between a climb animation and a plain scroll position. While isRankUpAnim
 * is set, the tweens own the pinned row and OnScroll keeps out. League events update the countdown
 * or refresh the view. The page can close during a request or an animation, so those steps test a
 * handle before touching it again.
 */
#include "events/RankPage.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "events/RankClimb.h"
#include "events/RankData.h"
#include "events/RankItem.h"
#include "events/RankItemsTip.h"
#include "events/RankPinnedRow.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIScrollView.h"

namespace Quorrel {

ENGINE_COMPONENT(RankPage);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "RankPage";
constexpr const char* kTrace = "<color=green>RankPage-->";

RankLogic& league() {
    return LogicMng::Instance().RankLogic;
}
RankData& record() {
    return DataMng::Instance().RankData;
}
// Accepts null and skips nodes already in the wanted state, so callers need neither check.
void setActive(engine::Node* n, bool on) {
    if (n && n->activeSelf() != on) n->setActive(on);
}
template <class C>
void setActive(C* c, bool on) {
    if (c) setActive(c->node(), on);
}
// A row without a player id counts as an empty placeholder: it is not found by rank and its
// contents stay hidden.
bool hasServerData(const RankItemData& row) {
    return !row.RankInfo.playerId.empty();
}
// Negative time shows as zero, and seconds are rounded to the nearest: 59.6 becomes 60.
std::string countdown(float seconds) {
    return Vastrel::DisplayUtil::GetSecondsToSting(int(std::lround(std::max(0.0f, seconds))));
}
}  // namespace

void RankPage::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    // The current value is passed as the default, so a key missing from the template leaves the
    // field as it was.
    longRankAnimTime = properties.value("longRankAnimTime", longRankAnimTime);
    shortRankAnimTime = properties.value("shortRankAnimTime", shortRankAnimTime);
    delayRankAnimTime = properties.value("delayRankAnimTime", delayRankAnimTime);
    boxSprite = properties.value("boxSprite", boxSprite);
}

void RankPage::awake() {
    engine::Node* n = node();
    countdownText = UIBind::Get<engine::Text>(n, "countdownText", kOwner, false);
    timeBgNode = UIBind::Child(n, "timeBgNode", kOwner);
    resultBgNode = UIBind::Child(n, "resultBgNode", kOwner);
    if (timeBgNode) timeAnim = timeBgNode->get<engine::Animator>();
    if (resultBgNode) resultAnim = resultBgNode->get<engine::Animator>();
    rankText = UIBind::Get<engine::Text>(n, "rankText", kOwner);
    rewardContent = UIBind::Child(n, "rewardContent", kOwner);
    noneReward = UIBind::Child(n, "noneReward", kOwner);
    rewardBox = UIBind::Child(n, "rewardBox", kOwner);
    rewardboxImg = UIBind::Get<engine::Image>(n, "rewardboxImg", kOwner);
    rewardCash = UIBind::Child(n, "rewardCash", kOwner);
    rewardText = UIBind::Get<engine::Text>(n, "rewardText", kOwner);
    // One node supplies two parts: the ScrollRect knows positions and sizes, and the UIScrollView
    // manages the row views.
    ScrollRect = UIBind::Get<engine::ScrollRect>(n, "ScrollView", kOwner);
    ScrollView = UIBind::Get<UIScrollView>(n, "ScrollView", kOwner);
    MyRankItem = UIBind::Get<RankItem>(n, "MyRankItem", kOwner);
    boxTip = UIBind::Get<RankItemsTip>(n, "boxTip", kOwner);
    rankNode = UIBind::Child(n, "rankNode", kOwner);
    RewardBtn = UIBind::Get<engine::Button>(n, "RewardBtn", kOwner);
    // The label is looked up beneath the button, so without a button there is no label either.
    RewardText = RewardBtn ? UIBind::Get<engine::Text>(RewardBtn->node(), "RewardText", kOwner) : nullptr;
    boxBtn = UIBind::Get<engine::Button>(n, "boxBtn", kOwner, false);
    waitingNode = UIBind::Child(n, "waitingNode", kOwner);
    networkErrorNode = UIBind::Child(n, "networkErrorNode", kOwner);
}

void RankPage::onEnable() {
    UIBind::Click(RewardBtn, [this] { onRewardBtnClick(); });
    UIBind::Click(boxBtn, [this] { onBoxBtnClick(); });
    listen();
}

void RankPage::onDisable() {
    unlisten();
}

void RankPage::listen() {
    // Removing first makes a repeated call harmless; otherwise each event would be handled twice.
    unlisten();
    if (ScrollRect)
        scrollListener = ScrollRect->onValueChanged.add([this](engine::Vec2 pos) { OnScroll(pos); });
    auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
    using Handle = Vastrel::EventManager::TavoEventHandle;
    bus.RegisterEventMessage(TavoEventName::StatusTimerUpdate, Handle::bind<&RankPage::OnTimerUpdate>(this));
    bus.RegisterEventMessage(TavoEventName::StatusTimerFinished,
                             Handle::bind<&RankPage::OnTimerFinished>(this));
    bus.RegisterEventMessage(TavoEventName::StatusChange, Handle::bind<&RankPage::OnStatusChange>(this));
}

void RankPage::unlisten() {
    if (ScrollRect && scrollListener) ScrollRect->onValueChanged.remove(scrollListener);
    // Zero stands for no listener, so a second unlisten skips the removal.
    scrollListener = 0;
    auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
    using Handle = Vastrel::EventManager::TavoEventHandle;
    bus.UnRegisterEventMessage(TavoEventName::StatusTimerUpdate,
                               Handle::bind<&RankPage::OnTimerUpdate>(this));
    bus.UnRegisterEventMessage(TavoEventName::StatusTimerFinished,
                               Handle::bind<&RankPage::OnTimerFinished>(this));
    bus.UnRegisterEventMessage(TavoEventName::StatusChange, Handle::bind<&RankPage::OnStatusChange>(this));
}

void RankPage::update() {
    // An open tip closes as soon as the pointer is held anywhere, on the tip itself as well.
    if (boxTip && boxTip->node()->activeSelf() && engine::Input::pointerHeld()) hideBoxTips();
}

// Reads the saved record and not the RankList copies. It is null until a fetched table contains
// the player, and the pointer must not be kept across a change to the table.
const RankItemData* RankPage::ownRow() const {
    return league().GetMyRankItemData();
}

// This and the two helpers below give 0 when a view is missing, so the geometry can be computed
// without further checks.
float RankPage::viewportHeight() const {
    return ScrollRect && ScrollRect->viewport() ? ScrollRect->viewport()->size().y : 0;
}
float RankPage::contentHeight() const {
    return ScrollRect && ScrollRect->content() ? ScrollRect->content()->size().y : 0;
}
float RankPage::rowHeight() const {
    return ScrollView ? ScrollView->itemSize.y : 0;
}

void RankPage::initView() {
    if (!league().CheckUnlockRank()) {
        setActive(rankNode, false);
        return;
    }
    setActive(networkErrorNode, false);
    if (!Vastrel::Util::IsInternetReachable()) {
        showNoneView();
        return;
    }
    // A running climb is not restarted, and a page without focus loads nothing.
    if (!isRankUpAnim && isFocus) showRankView();
}

void RankPage::showNetworkErrorView() {
    // The banner of the status frames the dashes where the rank and its reward would be.
    const RankActivityStatus status = league().CurrentStatus;
    setActive(timeBgNode, status == RankActivityStatus::Go);
    setActive(resultBgNode, status == RankActivityStatus::Result);
    setActive(rankNode, true);
    setActive(networkErrorNode, true);
    setActive(RewardBtn, false);
    hideBoxTips();
    if (rankText) rankText->setText("--");
    if (rewardText) rewardText->setText("--");
}

void RankPage::openWaiting() {
    setActive(waitingNode, true);
}
void RankPage::closeWaiting() {
    setActive(waitingNode, false);
}

void RankPage::showRankView() {
    ShowRankFlow(engine::Ref<RankPage>(this)).detach("RankPage showRankView");
}

engine::Task<void> RankPage::ShowRankFlow(engine::Ref<RankPage> self) {
    auto& logic = league();
    // This is the status at the start; it chooses the requests. It is read again after the awaits,
    // because a window can end meanwhile.
    const RankActivityStatus status = logic.CurrentStatus;
    engine::Log::info(std::string(kTrace) + "showRankView</color> " + RankActivityStatusName(status));
    self->openWaiting();
    self->hideBoxTips();
    if (self->timeAnim) self->timeAnim->play("gameclock1", -1, 0);
    setActive(self->rankNode, false);
    setActive(self->MyRankItem, false);
    setActive(self->RewardBtn, false);
    if (self->MyRankItem) {
        RankPage* page = self.get();
        self->MyRankItem->boxAction = [page](const std::vector<RewardData>& list, engine::Vec2 at) {
            page->showBoxTips(list, at);
        };
    }

    // Without a status there is no table to show, so only the windows are fetched. If they bring a
    // status, refreshData announces the change and OnStatusChange refreshes the view, which is why
    // this run ends here.
    if (status == RankActivityStatus::None) {
        bool failed = false;
        try {
            co_await logic.C2SGetRankInfo();
        } catch (const std::exception& e) {
            engine::Log::error(std::string("RankPage-->:") + e.what());
            // Only noted here; the page is touched after the handle has been tested, as it may
            // have closed before the request failed.
            failed = true;
        }
        if (!self) co_return;
        self->closeWaiting();
        if (failed) self->showErrorView();
        co_return;
    }

    // The banner is drawn from saved data straight away, while the list stays hidden until the
    // fetch is done.
    self->refreshtCountdownText();
    setActive(self->rankNode, true);
    setActive(self->ScrollView, false);
    const bool isReward = status == RankActivityStatus::Result;
    if (isReward && self->resultAnim) self->resultAnim->play("gameclock3", -1, 0);
    engine::Log::info(std::string(kTrace) + "showRankView</color> " + (record().IsResult ? "True" : "False") +
                      " " + (isReward ? "True" : "False") + " " + (logic.isRankInited ? "True" : "False"));

    // Must be read before C2SGetRank, which sets isRankInited before its request goes out.
    const bool firstFetch = !logic.isRankInited;
    const bool post = !self->notUpdateScore;
    std::string failure;
    bool failed = false;
    try {
        // A first fetch or a running window asks the server each time. A later visit to a result
        // asks only while IsResult is unset. With Result, isRankInited and IsResult all set,
        // neither branch runs and the saved table is shown.
        if (firstFetch || !isReward) {
            // The post comes before the fetch, so the group is requested after the newest total
            // has been sent. For a result the call returns at once, since it posts only while the
            // league runs.
            if (post) co_await logic.C2SActivityUpdateScore();
            co_await logic.C2SGetRank();
        } else if (!record().IsResult) {
            co_await logic.C2SGetRank();
        }
    } catch (const std::exception& e) {
        failure = e.what();
        failed = true;
    }
    if (failed) {
        engine::Log::error("RankPage-->:" + failure);
        // Undoes the flag C2SGetRank set early, so the next attempt counts as a first fetch again.
        // It belongs to the league and not the page, so it is reset even when the page is gone.
        if (firstFetch) logic.isRankInited = false;
        if (!self) co_return;
        self->showErrorView();
        self->closeWaiting();
        co_return;
    }
    if (!self) co_return;

    self->closeWaiting();
    if (self->ScrollRect)
        if (engine::Node* area = self->ScrollRect->node()) area->setOffsetMin({-520, 0});
    // The claim button follows the status as it is now. An own row with rewards labels it Claim;
    // no row or no rewards makes it Next.
    if (logic.CurrentStatus == RankActivityStatus::Result) {
        self->ShowRewardBtn();
        const RankItemData* own = self->ownRow();
        if (own && !own->rewardList.empty()) {
            if (self->RewardText) self->RewardText->setText("Claim");
        } else {
            self->SetNextButton();
        }
    }
    // RankList holds copies, so later changes to the record do not show in the list until it is
    // rebuilt. The list must be filled before CheckRankUpAnim, which searches these rows and
    // scrolls the view.
    self->RankList.clear();
    for (const auto& row : record().RankList) self->RankList.push_back(std::make_shared<RankItemData>(row));
    self->RefreshListView();
    self->CheckRankUpAnim();
}

void RankPage::refreshtCountdownText() {
    const RankActivityStatus status = league().CurrentStatus;
    setActive(timeBgNode, status == RankActivityStatus::Go);
    setActive(resultBgNode, status == RankActivityStatus::Result);
    if (status == RankActivityStatus::Result) {
        const RankItemData* own = ownRow();
        // Without an own row, no rank can be shown, and the page presents the no-reward state.
        if (!own) {
            setActive(rankText, false);
            setActive(rewardContent, false);
            setActive(noneReward, true);
        } else {
            if (rankText) {
                rankText->setText(std::to_string(own->PlayerRank));
                setActive(rankText, true);
            }
            if (own->rewardList.empty()) {
                setActive(rewardContent, false);
                setActive(noneReward, true);
            } else {
                const auto look =
                    RankItem::rewardLook(boxSprite.size(), own->PlayerRank, own->rewardList.size());
                // The box and the cash picture exclude each other; the same look decides both.
                setActive(rewardBox, look.box);
                // The sprite list can be empty when the template names none, and indexing it would
                // then read out of range.
                if (look.box && rewardboxImg && !boxSprite.empty())
                    rewardboxImg->sprite = boxSprite[look.boxSpriteIndex];
                setActive(rewardCash, !look.box);
                if (rewardText) rewardText->setText(std::to_string(own->rewardList.front().count));
                setActive(rewardContent, true);
                setActive(noneReward, false);
                engine::LayoutGroup::forceLayout();
            }
        }
    }
    if (status == RankActivityStatus::Go && countdownText)
        countdownText->setText(countdown(league().CurrentStatusLeftTime));
}

void RankPage::RefreshListView() {
    setActive(rankNode, true);
    setActive(networkErrorNode, false);
    setActive(ScrollView, true);
    refreshtCountdownText();
    if (!ScrollView) return;
    // The view gets pointers to the same row objects as RankList, only typed as their base.
    std::vector<std::shared_ptr<SVData>> list(RankList.begin(), RankList.end());
    ScrollView->InitData(std::move(list), 0);
    for (SVItem* view : ScrollView->ItemsList) {
        view->node()->setActive(true);
        if (auto* row = dynamic_cast<RankItem*>(view)) {
            row->boxAction = [this](const std::vector<RewardData>& list, engine::Vec2 at) {
                showBoxTips(list, at);
            };
            // The tapped view is handed over and not a row, so changeAvatar works with whatever
            // row the view holds at that moment.
            row->itemAction = [this](RankItem* item) { changeAvatar(item); };
        }
    }
    // The pinned row is filled even while hidden, so it has its data before it is first needed.
    for (const auto& row : RankList)
        if (row->isSelf) initMyRankItem(row);
}

// Turns a rank into a list index, skipping placeholders; -1 means that no row carries the rank.
int RankPage::GetRankListIndexByRank(int rank) const {
    for (size_t i = 0; i < RankList.size(); ++i)
        if (RankList[i] && hasServerData(*RankList[i]) && RankList[i]->PlayerRank == rank) return int(i);
    return -1;
}

void RankPage::CheckRankUpAnim() {
    // Leaving here keeps LastRank as it was, so a climb not yet shown is still pending at the next
    // check.
    if (!isFocus) return;
    RankData& data = record();
    const int i = GetRankListIndexByRank(data.Rank);
    engine::Log::info(std::string(kTrace) + "CheckRankUpAnim</color> " + std::to_string(data.LastRank) + " " +
                      std::to_string(data.Rank) + " " + std::to_string(i));
    if (i < 0) return;
    if (RankClimb::timing(data.LastRank, data.Rank).animate) {
        // The climb needs the old LastRank as its start, so the field is overwritten only
        // afterwards.
        DoRankUpAnim(data.LastRank, data.Rank);
        data.LastRank = data.Rank;
    } else {
        data.LastRank = data.Rank;
        if (ScrollView && ScrollRect && ScrollRect->content()) {
            engine::Node* content = ScrollRect->content();
            const float before = content->anchoredPosition().y;
            // The extra offset is the row height less half the viewport: a row of 100 in a
            // viewport of 800 gives -300.
            ScrollView->SetContentOffsetY(ScrollView->GetIndexOffset(i, rowHeight() - viewportHeight() / 2));
            isRankUpAnim = false;
            // If the content did not move, no scroll event can be counted on, so the pinned row is
            // placed by a direct call. The flag above has to be cleared first, because OnScroll
            // returns while it is set.
            if (content->anchoredPosition().y == before) OnScroll(ScrollRect->normalizedPosition());
        }
        isRankUpAnim = false;
    }
    // Saving LastRank makes the climb play once per change of rank, even across restarts.
    data.Save();
}

void RankPage::OnScroll(engine::Vec2 pos) {
    if (isRankUpAnim || !isFocus || !MyRankItem) return;
    const RankItemData* own = ownRow();
    if (!own) return;
    const RankPinnedRow::Geometry g{contentHeight(), viewportHeight(), MyRankItem->node()->size().y};
    // If the own row is in view, the pinned copy goes away; past an edge, the copy is pinned to
    // that edge. Unchanged leaves the present state alone.
    switch (RankPinnedRow::place(g, own->PlayerRank, pos.y)) {
        case RankPinnedRow::Place::InView:
            ShowMyRankItem(false, true);
            break;
        case RankPinnedRow::Place::Top:
            ShowMyRankItem(true, true);
            break;
        case RankPinnedRow::Place::Bottom:
            ShowMyRankItem(true, false);
            break;
        case RankPinnedRow::Place::Unchanged:
            break;
    }
}

void RankPage::initMyRankItem(const std::shared_ptr<RankItemData>& own) {
    if (!MyRankItem) return;
    // The pinned row starts hidden, and a row binds its views when it first wakes.
    engine::Node* n = MyRankItem->node();
    // The former state is put back afterwards, so filling the row never reveals it by itself.
    const bool shown = n->activeSelf();
    n->setActive(true);
    MyRankItem->Init(own);
    n->setActive(shown);
}

void RankPage::ShowMyRankItem(bool show, bool isTop) {
    engine::Log::info(std::string(kTrace) + "ShowMyRankItem</color> " + (show ? "True" : "False") + " " +
                      (isTop ? "True" : "False"));
    std::shared_ptr<RankItemData> own;
    for (const auto& row : RankList)
        if (row && row->isSelf) own = row;
    if (own && show && MyRankItem) {
        initMyRankItem(own);
        const float V = viewportHeight();
        const float y = isTop ? RankPinnedRow::topY(V) : RankPinnedRow::bottomY(V, rowHeight());
        MyRankItem->node()->setLocalPosition({MyRankItem->node()->localPosition().x, y});
    }
    // A request to show the row without an own row in the list counts as not pinned.
    const bool pinned = own && show;
    setActive(MyRankItem, pinned);
    if (!ScrollView) return;
    for (SVItem* view : ScrollView->ItemsList) {
        auto* row = dynamic_cast<RankItem*>(view);
        if (!row || !row->rankNode) continue;
        const bool data = row->Data && hasServerData(*row->Data);
        // While the copy is pinned, the own row in the list hides its contents so the player does
        // not appear twice. Only the inner node is switched, so the slot keeps its place in the
        // list.
        setActive(row->rankNode, data && !(pinned && row->Data->isSelf));
    }
}

// Shifts the rows from index `to` onwards by -slide row heights: 1 is a full row away, 0 is home.
// With a height of 120, `to` 4 and currentIndex 2, the views from p = 2 on sit at -120, and at -60
// when slide is 0.5.
void RankPage::layoutClimbRows(int to, float slide) {
    if (!ScrollView) return;
    const float h = rowHeight();
    for (size_t p = 0; p < ScrollView->ItemsList.size(); ++p) {
        auto* row = dynamic_cast<RankItem*>(ScrollView->ItemsList[p]);
        if (!row) continue;
        // The refresh comes first, so that hiding the own row and shifting the others are the last
        // settings applied to the view.
        ScrollView->RefreshItemByIndex(int(p));
        if (!row->rankNode) continue;
        if (row->Data && row->Data->isSelf) setActive(row->rankNode, false);
        const bool below = int(p) + ScrollView->currentIndex >= to;
        row->rankNode->setLocalPosition({row->rankNode->localPosition().x, below ? -slide * h : 0});
    }
}

void RankPage::DoRankUpAnim(int fRank, int tRank) {
    isRankUpAnim = true;
    // No row may carry the old rank any more, which gives -1; the path then starts from index 0,
    // and the distance below stays short.
    const int a = GetRankListIndexByRank(fRank);
    const int t = GetRankListIndexByRank(tRank);
    const float h = rowHeight();
    const bool button = RewardBtn && RewardBtn->node()->activeSelf();
    const RankClimb::Geometry g{contentHeight(), viewportHeight(), h, int(RankList.size()), button};
    const RankClimb::Path path = RankClimb::path(g, std::max(a, 0), std::max(t, 0));
    // The distance is counted in rows: from rank 40 to rank 5 in a full table the indexes are 39
    // and 4, so 35 is compared with longFrom.
    const float animTime = a - t >= RankClimb::longFrom ? longRankAnimTime : shortRankAnimTime;
    // A short climb waits just delayRankAnimTime; a long one adds the difference of the two times.
    // With short 1, long 2 and delay 0.5, the waits are 0.5 and 1.5 seconds.
    const float delayTime = delayRankAnimTime + animTime - shortRankAnimTime;

    if (ScrollView) ScrollView->SetContentOffsetY(path.scrollFrom);
    std::shared_ptr<RankItemData> own;
    for (const auto& row : RankList)
        if (row && row->isSelf) own = row;
    if (own && MyRankItem) {
        initMyRankItem(own);
        setActive(MyRankItem, true);
        // The count needs the text, so the rank picture is switched off in case the row uses one.
        if (MyRankItem->rankText) {
            setActive(MyRankItem->rankNode, true);
            setActive(MyRankItem->rankImg, false);
            setActive(MyRankItem->rankText, true);
            MyRankItem->rankText->setText(std::to_string(fRank));
        }
        MyRankItem->node()->setLocalPosition({MyRankItem->node()->localPosition().x, path.pinFrom});
    }
    // The rows are shifted before the first frame of the climb; the sliding tween later brings
    // them home.
    layoutClimbRows(t, 1);

    // The count, the scroll and the slide read the page through a weak handle: the window may
    // close while the climb runs.
    const engine::Ref<RankPage> self(this);
    const float s0 = path.scrollFrom, s1 = path.scrollTo, p0 = path.pinFrom, p1 = path.pinTo;
    // Scroll value below which the scrolling tween also lays the rows out. From 3000 to 400 with
    // an animTime of 2 and a delay of 0.5 it is 400 + 2600 * 0.25 = 1050. The lower bound on the
    // divisor guards against an animTime of zero.
    const float hideBelow = s1 - (s1 - s0) * delayTime / std::max(animTime, 0.001f);
    // The tweens outlive this function, so each value they read and write is held by a shared
    // pointer and not as a local.
    auto count = std::make_shared<float>(float(fRank));
    auto scroll = std::make_shared<float>(s0);
    auto slide = std::make_shared<float>(1.0f);
    auto pin = std::make_shared<float>(p0);

    engine::Tween counting =
        engine::Tweens::to([count] { return *count; },
                           [self, count](float v) {
                               *count = v;
                               RankPage* page = self.tryGet();
                               if (page && page->MyRankItem && page->MyRankItem->rankText)
                                   page->MyRankItem->rankText->setText(std::to_string(int(v)));
                           },
                           float(tRank), animTime);
    counting.setEase(engine::Ease::InOutCubic);
    engine::Tween scrolling = engine::Tweens::to([scroll] { return *scroll; },
                                                 [self, scroll, hideBelow, t](float v) {
                                                     *scroll = v;
                                                     RankPage* page = self.tryGet();
                                                     if (!page || !page->ScrollView) return;
                                                     page->ScrollView->SetContentOffsetY(v);
                                                     // Scrolling can give views other rows, so the shift
                                                     // is applied again on each step near the target.
                                                     if (v < hideBelow) page->layoutClimbRows(t, 1);
                                                 },
                                                 s1, animTime);
    scrolling.setEase(engine::Ease::InOutCubic);
    engine::Tween sliding = engine::Tweens::to([slide] { return *slide; },
                                               [self, slide, t](float v) {
                                                   *slide = v;
                                                   if (RankPage* page = self.tryGet())
                                                       page->layoutClimbRows(t, v);
                                               },
                                               0.0f, shortRankAnimTime);
    sliding.setEase(engine::Ease::InOutCubic);
    engine::Tween moving = engine::Tweens::to([pin] { return *pin; },
                                              [self, pin](float v) {
                                                  *pin = v;
                                                  RankPage* page = self.tryGet();
                                                  if (!page || !page->MyRankItem) return;
                                                  engine::Node* n = page->MyRankItem->node();
                                                  n->setLocalPosition({n->localPosition().x, v});
                                              },
                                              p1, shortRankAnimTime);
    moving.setEase(engine::Ease::InOutCubic);
    // Ends the climb: the real row appears before the pinned copy goes, and only then does
    // clearing the flag let OnScroll place the copy again.
    const auto landed = [self] {
        RankPage* page = self.tryGet();
        if (!page) return;
        if (page->ScrollView)
            for (SVItem* view : page->ScrollView->ItemsList)
                if (auto* row = dynamic_cast<RankItem*>(view); row && row->Data && row->Data->isSelf) {
                    setActive(row->rankNode, true);
                    break;
                }
        setActive(page->MyRankItem, false);
        page->isRankUpAnim = false;
    };

    climb = engine::Sequence::create();
    // The count and the scroll run together, then comes the wait, then the slide and the pinned
    // row's move run together, then the landing. With the times 1, 2 and 0.5 from above, a short
    // climb takes 1 + 0.5 + 1 = 2.5 seconds and a long one 2 + 1.5 + 1 = 4.5.
    climb.append(counting)
        .join(scrolling)
        .appendInterval(delayTime)
        .append(sliding)
        .join(moving)
        .appendCallback(landed);
    climb.setTarget(node());
}

void RankPage::onRewardBtnClick() {
    engine::Log::info(std::string(kTrace) + "onRewardBtnClick</color>" + (isFocus ? "True" : "False"));
    // canClick stays false until ClaimFlow is through, so a second tap cannot start another claim.
    if (!isFocus || !canClick) return;
    setActive(RewardBtn, false);
    canClick = false;
    ClaimFlow(engine::Ref<RankPage>(this)).detach("RankPage claim");
}

engine::Task<void> RankPage::ClaimFlow(engine::Ref<RankPage> self) {
    std::vector<RewardData> rewards;
    // The list is copied, because the saved table may change while the cash is flying.
    if (const RankItemData* own = self->ownRow()) rewards = own->rewardList;
    for (const RewardData& reward : rewards) {
        // Only cash has a flight to wait for; the other rewards are simply paid with the rest
        // below.
        if (reward.type != RewardType::Cash) continue;
        co_await UIHelp::FlyCash(reward.count, false, CashBarType::NoPlusButton, self->rewardContent, 8);
        // If the page closes during the flight, the flow ends before the payout and the result
        // stays in the record to be claimed.
        if (!self) co_return;
    }
    // The payout runs on the league and not on the page, so it does not depend on the page that
    // closeAction may close next.
    league().getRewardAndResetRank().detach("RankPage getRewardAndResetRank");
    self->canClick = true;
    if (self->closeAction) self->closeAction();
}

void RankPage::showBoxTips(const std::vector<RewardData>& list, engine::Vec2 position) {
    // A tip already open is left as it is; it has to be hidden before another list can show.
    if (boxTip && !boxTip->node()->activeSelf()) boxTip->showItemsTips(list, position);
}

void RankPage::onBoxBtnClick() {
    const RankItemData* own = ownRow();
    if (own && rewardBox) showBoxTips(own->rewardList, rewardBox->position());
}

void RankPage::hideBoxTips() {
    if (boxTip) boxTip->hideItemsTips();
}

void RankPage::changeAvatar(RankItem* item) {
    if (!item || !item->Data || !item->Data->isSelf) return;
    // The avatar window may outlast the row's view, so the callback holds a handle and tests it.
    const engine::Ref<RankItem> row(item);
    LogicMng::Instance().AvatarLogic.openAvatarUI(
        [row] {
            // The record is updated first, because the view is then filled from a fresh copy of
            // the saved own row. The record is updated even when the view is gone.
            league().refreshSelfNickNameAndAvatarIndex();
            RankItem* tapped = row.tryGet();
            if (!tapped) return;
            for (const auto& saved : record().RankList)
                if (saved.isSelf) tapped->Init(std::make_shared<RankItemData>(saved));
        },
        false);
}

void RankPage::SetNextButton() {
    if (RewardText) RewardText->setText("Next");
}

void RankPage::ShowRewardBtn() {
    // Offline the button stays hidden even for a finished period.
    setActive(RewardBtn, Vastrel::Util::IsInternetReachable());
}

void RankPage::OnTimerUpdate(Vastrel::BaseEventParams*) {
    if (league().IsStatusGo() && countdownText)
        countdownText->setText(countdown(league().CurrentStatusLeftTime));
}

void RankPage::OnTimerFinished(Vastrel::BaseEventParams*) {
    // The league sends this event before it leaves Go, so the countdown reaches zero on screen
    // before the next window is looked up.
    if (league().IsStatusGo() && countdownText) countdownText->setText(countdown(0));
}

void RankPage::OnStatusChange(Vastrel::BaseEventParams*) {
    engine::Log::info(std::string(kTrace) + "OnStatusChange</color>" +
                      RankActivityStatusName(league().CurrentStatus));
    refreshView();
}

}  // namespace Quorrel
