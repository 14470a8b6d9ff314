/*
 * Runs the rank league: it derives a status from the saved windows, counts the running one down,
 * exchanges scores and rankings with the server, and pays the rewards. The RankData record in
 * DataMng is the state its methods share, while the status, timer and countdown live in the
 * object. Init works from the saved record first and fetches in the background; refreshData then
 * picks the status and starts the timer, whose end leads to the next window and another refresh.
 * Score posts bring rank and group, and the group fetch fills the table whose own row later
 * supplies the rewards. Request errors reach whoever awaits the task, while detached requests
 * started here only log them.
 */
#include "events/RankLogic.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "events/RankData.h"
#include "events/RankRewardTable.h"
#include "events/RewardGrant.h"
#include "events/RivalDraw.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "online/GameNetwork.h"

namespace Quorrel {

using Vastrel::DateTime;
using Vastrel::DateTimeUtil;

namespace {

constexpr int kOpenLevel = GameConfig::RankActivity::OpenLevel;
// Rows sharing one avatar number before new rivals stop drawing it.
constexpr int kAvatarUses = 5;
const char* const kSelfName = "YOU";

std::string Trace(const char* what) {
    return std::string("<color=green>RankLogic-->") + what + "</color> ";
}

int PlayerLevel() {
    return DataMng::Instance().PlayerData.Level;
}

std::string PlayerId() {
    return DataMng::Instance().PlayerData.Id();
}

void Announce(std::string_view message) {
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(message);
}

std::string SelfName() {
    const std::string& name = DataMng::Instance().AvatarData.AvatarName;
    return name.empty() ? kSelfName : name;
}

// Turns a reward row into a list without its zero counts: CashNum 50 and HintNum 2 give two
// entries. A null row, meaning no reward for the rank, gives an empty list.
std::vector<RewardData> RewardsOf(const RankRewardElement* row) {
    std::vector<RewardData> list;
    if (!row) return list;
    // This order becomes the order of the list, so cash comes first when there is some; RankPage
    // prints the count of the first entry.
    const std::pair<RewardType, int> entries[] = {{RewardType::Cash, row->CashNum},
                                                  {RewardType::Shuffle, row->ShuffleNum},
                                                  {RewardType::Hint, row->HintNum},
                                                  {RewardType::Grid, row->GridNum},
                                                  {RewardType::UnlimitedLife, row->UnlimitedLife}};
    for (const auto& [type, count] : entries)
        if (count > 0) list.push_back(RewardData{type, count});
    return list;
}

// Requests started in the background have no caller to fail to: their failure is only logged.
template <class T>
engine::Task<void> Quietly(engine::Task<T> request, std::string label) {
    // Both parameters are taken by value, so they live on in the coroutine after the caller has
    // detached it.
    try {
        co_await request;
    } catch (const std::exception& e) {
        engine::Log::warning(label + " " + e.what());
    }
}

}  // namespace

RankLogic::RankLogic() : AvatarCount(28) {}

RankLogic::~RankLogic() {
    // The timer's callbacks capture this object, so they must stop before it is destroyed.
    if (StatusTimer) StatusTimer->Cancel();
}

// Hands out the shared record itself, even from a const method: changes are seen by every user at
// once, but Save is a separate step.
RankData& RankLogic::GetCurrentRankData() const {
    return DataMng::Instance().RankData;
}

void RankLogic::Init() {
    CurrentStatus = RankActivityStatus::None;
    CurrentStatusLeftTime = 0;
    // The timer is cancelled before its pointer is dropped, so a restart does not leave an old
    // countdown reporting into the new state.
    if (StatusTimer) StatusTimer->Cancel();
    StatusTimer.reset();
    isRankInited = false;
    if (!CheckUnlockRank()) return;
    // The saved windows give a status without waiting for the network; the fetch below corrects it
    // once an answer arrives.
    refreshData();
    Quietly(C2SGetRankInfo(), "RankLogic::C2SGetRankInfo").detach("RankLogic::C2SGetRankInfo");
}

bool RankLogic::CheckUnlockRank() const {
    return PlayerLevel() >= kOpenLevel;
}

// Stricter than CheckUnlockRank by one level: at level 30 the windows are already fetched, but
// only from level 31 does a win score.
bool RankLogic::CheckPlayedRank() const {
    return PlayerLevel() > kOpenLevel;
}

bool RankLogic::HasResult() const {
    const auto& d = GetCurrentRankData();
    return CurrentStatus == RankActivityStatus::Result && d.Score > 0 && d.Rank > 0;
}

void RankLogic::refreshData() {
    auto& d = GetCurrentRankData();
    const DateTime now = DateTimeUtil::Now();
    engine::Log::info(Trace("refreshData BeginTime") + d.BeginTime.ToRoundTripString());
    engine::Log::info(Trace("refreshData EndTime") + d.EndTime.ToRoundTripString());
    engine::Log::info(Trace("refreshData now") + now.ToRoundTripString());
    engine::Log::info(Trace("refreshData Times") + std::to_string(d.Times));
    engine::Log::info(Trace("refreshData Times") + std::to_string(d.RankTimes));

    RankActivityStatus status = RankActivityStatus::None;
    float duration = 0;
    // A result needs a joined period that is over, or replaced by another number, plus a score and
    // a rank. RankTimes 4, Times 5, Score 12 and Rank 3 give Result even while window 5 runs. This
    // is tested before the running window, because that branch overwrites RankTimes and would lose
    // the unclaimed period. With Score 0 the same data falls through to Go and joins period 5.
    if (d.RankTimes != 0 && (d.RankTimes != d.Times || now > d.EndTime) && d.Score >= 1 && d.Rank >= 1) {
        status = RankActivityStatus::Result;
        duration = -1;
    } else if (d.Times > 0 && d.EndTime > now) {
        // A window that has not begun yet counts as running.
        status = RankActivityStatus::Go;
        duration = static_cast<float>((d.EndTime - now).TotalSeconds());
        // Records the period as joined. This number later tells that the period has ended, and it
        // is the one whose group C2SGetRank asks for.
        d.RankTimes = d.Times;
        d.Save();
    }
    // The old status must be read before StartStatusTimer overwrites it. The announcement comes
    // last, so listeners find the new status and countdown in place.
    const RankActivityStatus old = CurrentStatus;
    StartStatusTimer(status, duration);
    if (CurrentStatus != old) Announce(TavoEventName::StatusChange);
}

void RankLogic::StartStatusTimer(RankActivityStatus status, float duration) {
    engine::Log::info(Trace("StartStatusTimer") + RankActivityStatusName(status) + " " +
                      std::to_string(duration));
    CurrentStatus = status;
    if (status != RankActivityStatus::Go) return;
    CurrentStatusLeftTime = duration;
    // Refreshing a running window comes through here again; without the cancel, two timers would
    // report different countdowns.
    if (StatusTimer) StatusTimer->Cancel();
    // Progress is turned into seconds left: a duration of 3600 at progress 0.25 reports 2700.
    StatusTimer = Vastrel::TavoTimer::RegisterIntervalTimer(
        duration, 1.0f, [this, duration](float progress) { OnTimerUpdate((1 - progress) * duration); },
        [this] { OnTimerFinished(); });
}

void RankLogic::OnTimerUpdate(float leftTime) {
    // Stored before the announcement, because listeners such as RankPage read the field and get no
    // value with the event.
    CurrentStatusLeftTime = leftTime;
    Announce(TavoEventName::StatusTimerUpdate);
}

void RankLogic::OnTimerFinished() {
    CurrentStatusLeftTime = 0;
    // This goes out while the status is still Go, before the next window is looked up; RankPage's
    // handler tests for Go and depends on that order.
    Announce(TavoEventName::StatusTimerFinished);
    Quietly(ToNextRankData(), "RankLogic::ToNextRankData").detach("RankLogic::ToNextRankData");
}

engine::Task<void> RankLogic::ToNextRankData() {
    auto& d = GetCurrentRankData();
    // The window timer ends on the window's last instant: reaching the end counts as past it,
    // or a timer that fires exactly then would leave the league in no window at all.
    const DateTime now = DateTimeUtil::Now();
    if (now >= d.EndTime && d.NextTimes >= 1) d.ToNextRankData();
    refreshData();
    // EndTime is read again on purpose: after a move it belongs to the next window. The test holds
    // when that window is over too, or when there was none to move to, so the saved data has run
    // out and the server is asked.
    if (now >= d.EndTime) {
        co_await Vastrel::AsyncHelp::Delay(5);
        co_await C2SGetRankInfo();
    }
}

engine::Task<bool> RankLogic::C2SGetRankInfo() {
    if (!CheckUnlockRank()) co_return false;
    const RankActivityStrategy strategy = GameConfig::RankActivity::Strategy();
    engine::Log::info(Trace("C2SGetRankInfo") + RankActivityStrategyName(strategy));
    if (strategy == RankActivityStrategy::Close) {
        CurrentStatus = RankActivityStatus::None;
        co_return false;
    }
    if (!Vastrel::Util::IsInternetReachable()) co_return false;
    const std::optional<BothActivitiesInfo> reply = co_await GameNetwork::Instance().GetBothRankInfo();
    auto& d = GetCurrentRankData();
    if (reply) {
        // The server numbers periods from 1: a window numbered 0 is one the reply lacks, and
        // the fetch ends where it is missing.
        if (reply->currentActivity.times <= 0) co_return false;
        d.InitRankData(reply->currentActivity);
        if (reply->nextActivity.times <= 0) co_return false;
        d.InitNextRankData(reply->nextActivity);
    }
    // An empty reply still refreshes from the saved windows, since time has passed, but the result
    // is false.
    refreshData();
    co_return reply.has_value();
}

void RankLogic::AddRankScore(int score) {
    // At level 30 this is 0, which is enough to fetch missing windows but not to score; 31 gives 1
    // and scores.
    const int above = PlayerLevel() - kOpenLevel;
    if (above < 0) return;
    auto& d = GetCurrentRankData();
    if (d.Times == 0) {
        Quietly(C2SGetRankInfo(), "RankLogic::C2SGetRankInfo").detach("RankLogic::C2SGetRankInfo");
    } else if (above >= 1 && !d.IsFirstStart && IsStatusGo()) {
        // The rank is kept before the post starts, because the answer overwrites it.
        oldRank = d.Rank;
        // A score of 1 with a multiplier of 2 adds 2. The total is saved before posting, so a
        // failed post loses no points and the next one carries them.
        d.Score += score * GameCtrl::Instance().activityScoreMulti;
        d.Save();
        Quietly(C2SActivityUpdateScore(), "RankLogic::C2SActivityUpdateScore")
            .detach("RankLogic::C2SActivityUpdateScore");
    }
    engine::Log::info(Trace("AddRankScore") + std::to_string(oldRank));
}

engine::Task<bool> RankLogic::C2SActivityUpdateScore() {
    // Having nothing to post is not a failure, so a caller that posts and then fetches can go on.
    if (!IsStatusGo()) co_return true;
    auto& d = GetCurrentRankData();
    engine::Log::info(Trace("C2SRankUpdateScore") + std::to_string(d.Score));
    if (!Vastrel::Util::IsInternetReachable()) co_return false;
    const std::optional<UpdateScoreResult> reply =
        co_await GameNetwork::Instance().UpdateScore(PlayerId(), d.Times, d.Score);
    if (reply) {
        // A GroupID of -1 means no group has been given yet, so this must run before the reply's
        // group is stored; it notes the level at the first scoring post.
        if (d.GroupID == -1 && d.Score != 0) d.ActivityOpenStartLevel = PlayerLevel();
        d.Rank = reply->myRank;
        d.GroupID = reply->groupId;
    }
    // The first known rank also becomes LastRank, so RankPage compares later ranks with it and not
    // with 0.
    if (d.LastRank == 0) d.LastRank = d.Rank;
    RefreshLocalRankItemDataListWithMyScore();
    d.Save();
    co_return true;
}

engine::Task<bool> RankLogic::C2SGetRank() {
    if (!CheckUnlockRank()) co_return false;
    // Set before the request goes out, so a failed first fetch leaves it set; RankPage clears it
    // again in that case.
    if (CurrentStatus != RankActivityStatus::None) isRankInited = true;
    if (!Vastrel::Util::IsInternetReachable()) co_return false;
    auto& d = GetCurrentRankData();
    // RankTimes and not Times: while a result waits, the joined period can be older than the
    // current window.
    const std::optional<std::vector<GroupPlayerRankInfo>> reply =
        co_await GameNetwork::Instance().GetGroupRankInfo(PlayerId(), d.RankTimes);
    if (!reply) co_return false;
    GetRankList(*reply);
    if (const RankItemData* own = GetMyRankItemData()) d.Rank = own->PlayerRank;
    // Marks the final table as fetched, which lets RankPage show the saved rows without another
    // request.
    if (CurrentStatus == RankActivityStatus::Result) d.IsResult = true;
    d.Save();
    co_return true;
}

void RankLogic::GetRankList(std::vector<GroupPlayerRankInfo> rankInfoArray) {
    auto& d = GetCurrentRankData();
    if (!rankInfoArray.empty()) {
        FormatToRankItemDataList(rankInfoArray);
        // Kept rows still sit in their old places after the merge. If the table holds A, B and the
        // server sends B, A, they now carry ranks 2 and 1, and the sort puts B first.
        std::stable_sort(d.RankList.begin(), d.RankList.end(),
                         [](const RankItemData& a, const RankItemData& b) {
                             if (a.PlayerRank != b.PlayerRank) return a.PlayerRank < b.PlayerRank;
                             return a.RankInfo.updateTimestamp < b.RankInfo.updateTimestamp;
                         });
        d.Save();
    }
    engine::Log::info(Trace("GetRankList") + std::to_string(rankInfoArray.size()));
}

void RankLogic::FormatToRankItemDataList(const std::vector<GroupPlayerRankInfo>& list) {
    auto& d = GetCurrentRankData();
    const auto inList = [&list](const RankItemData& row) {
        return std::any_of(list.begin(), list.end(), [&row](const GroupPlayerRankInfo& m) {
            return m.playerId == row.RankInfo.playerId;
        });
    };
    // Departed rows go first, so that their names and avatars no longer count as used when new
    // rivals draw below.
    std::erase_if(d.RankList, [&inList](const RankItemData& row) { return !inList(row); });

    const std::string self = PlayerId();
    const auto& profile = DataMng::Instance().AvatarData;
    for (size_t i = 0; i < list.size(); ++i) {
        const GroupPlayerRankInfo& member = list[i];
        auto it = std::find_if(d.RankList.begin(), d.RankList.end(), [&member](const RankItemData& row) {
            return row.RankInfo.playerId == member.playerId;
        });
        if (it == d.RankList.end()) {
            RankItemData fresh;
            fresh.AvatarImageIndex = GetRandomAvatarIndex();
            fresh.PlayerName = GetRandomNickName();
            fresh.ActivityType = d.Type;
            d.RankList.push_back(std::move(fresh));
            // Adding a row can move the vector's storage, so the iterator is taken anew and not
            // reused.
            it = std::prev(d.RankList.end());
        }
        RankItemData& row = *it;
        row.RankInfo = member;
        row.isSelf = member.playerId == self;
        // The rank is the position in the reply, so the order of that list matters: index 0
        // becomes rank 1. Rewards are looked up from it further down and must come after.
        row.PlayerRank = static_cast<int>(i) + 1;
        if (row.isSelf) {
            row.PlayerName = SelfName();
            row.AvatarImageIndex = profile.AvatarIndex;
        }
        row.rewardList = RewardsOf(GetCurrentRankReward(row.PlayerRank));
    }
}

int RankLogic::GetRandomAvatarIndex() const {
    // Repeats are kept in this list, since the limit is on how many rows share a number.
    std::vector<int> used;
    for (const auto& row : GetCurrentRankData().RankList) used.push_back(row.AvatarImageIndex);
    return RivalDraw::AvatarIndex(used, AvatarCount, kAvatarUses);
}

std::string RankLogic::GetRandomNickName() const {
    std::vector<std::string> used;
    for (const auto& row : GetCurrentRankData().RankList) used.push_back(row.PlayerName);
    return RivalDraw::NickName(used);
}

// Both ends of a range count: a row from 4 to 10 covers ranks 4 and 10. If ranges overlap, the
// earlier row wins.
RankRewardElement* RankLogic::GetCurrentRankReward(int playerRank) const {
    auto* table = GameTable::FindTable<RankRewardTable>();
    if (!table) return nullptr;
    for (auto* row : table->GetAllElement())
        if (row->MinRank <= playerRank && playerRank <= row->MaxRank) return row;
    return nullptr;
}

void RankLogic::RefreshLocalRankItemDataListWithMyScore() {
    auto& d = GetCurrentRankData();
    RankItemData* own = GetMyRankItemData();
    if (!own) return;
    // Must happen before the sort: own points at a slot in the vector, which may hold another
    // player afterwards.
    own->RankInfo.score = d.Score;
    // With scores 30, 20 and an own 10 raised to 25, the own row moves to rank 2. Equal scores
    // keep their earlier order, so drawing level does not overtake.
    std::stable_sort(d.RankList.begin(), d.RankList.end(), [](const RankItemData& a, const RankItemData& b) {
        return a.RankInfo.score > b.RankInfo.score;
    });
    for (size_t i = 0; i < d.RankList.size(); ++i) d.RankList[i].PlayerRank = static_cast<int>(i) + 1;
    d.Save();
}

// The pointer leads into the table itself. Adding, removing or sorting rows makes it stale, so
// fetch it again after such a change.
RankItemData* RankLogic::GetMyRankItemData() const {
    auto& rows = GetCurrentRankData().RankList;
    const std::string self = PlayerId();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&self](const RankItemData& row) { return row.RankInfo.playerId == self; });
    return it == rows.end() ? nullptr : &*it;
}

void RankLogic::AddMyRankRewardData() {
    const RankItemData* own = GetMyRankItemData();
    if (!own) return;
    RankRewardTrackEvent paid;
    // The report names the rank it paid for.
    paid.Rank = own->PlayerRank;
    for (const auto& reward : own->rewardList) {
        RewardGrant::Grant(reward);
        if (reward.type == RewardType::Cash) paid.RewardCash = reward.count;
        if (reward.type == RewardType::Hint) paid.HintNum = reward.count;
        if (reward.type == RewardType::Grid) paid.GridNum = reward.count;
        if (reward.type == RewardType::Shuffle) paid.ShuffleNum = reward.count;
    }
    paid.Trigger();
}

engine::Task<void> RankLogic::getRewardAndResetRank() {
    // The own row is paid before the reset clears the period's progress. The reset in turn
    // precedes the move, because refreshData would otherwise still find score and rank and report
    // the same result again.
    AddMyRankRewardData();
    GetCurrentRankData().ResetNewRankData();
    co_await ToNextRankData();
}

void RankLogic::refreshSelfNickNameAndAvatarIndex() {
    auto& d = GetCurrentRankData();
    const auto it = std::find_if(d.RankList.begin(), d.RankList.end(),
                                 [](const RankItemData& row) { return row.isSelf; });
    if (it != d.RankList.end()) {
        it->PlayerName = SelfName();
        it->AvatarImageIndex = DataMng::Instance().AvatarData.AvatarIndex;
    }
    d.Save();
}

}  // namespace Quorrel
