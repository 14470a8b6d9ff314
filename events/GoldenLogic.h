#pragma once

#include <vector>

#include "events/ActivityInfo.h"
#include "events/GActivity.h"
#include "events/GoldenTileElement.h"
#include "foundation/data/RewardData.h"

namespace Quorrel {

class GoldenData;

/// One ladder step reached by a banking, queued for the progress bar's animation.
class newRewardGoldenData {
  public:
    int originGold = 0;
    int gameTotalGetCount = 0;
    int rewardStep = 0;
};

/// The collect event: time windows from the game server, alternating two themes by the parity
/// of their number; collect tiles score points in regular levels, a won level banks them into
/// the saved score, and the score climbs the "GoldenTile" ladder, each step paying at once.
class GoldenLogic {
  public:
    /// A fresh status object in None (the old countdown cancelled), scores and queue cleared.
    void Init();
    /// Each reply of the coordinator: both windows, or nothing happens.
    void initActivityInfo(const ActivityInfo* currentActivity, const ActivityInfo* nextActivity);
    void initStatus();
    void initActivityTimes();
    /// Works the status out of the current window and the clock (re-entrant: the status object
    /// calls it back on each change and when its countdown ends).
    void updateStatus();
    /// The move to the next window, or a fetch of fresh windows when that one has passed too.
    void nextActivityTime();

    bool isGoldenBlockActive() const { return activity.status == GActivityStatus::Go; }
    /// Clearing it during Go lets a window's end that waited for the level take effect.
    void setIsInGame(bool inGame);
    /// Adds count × the level's score multiplier to the level's points; returns what it added.
    int gameGetGolden(int count);
    /// After a won level: the level's points are banked and the ladder is climbed.
    void addGoldenToPlayer();
    bool checkStepReward() const { return !newRewardList.empty(); }
    void clearReward() { newRewardList.clear(); }
    void clearGameTotalGet() { gameTotalGetScore = 0; }
    /// Nothing collected yet in this window.
    bool checkIsNewTimes() const;
    /// The countdown's seconds, halves to even.
    int getLeftTime() const;
    bool IsNeedToShow() const;
    /// Opens "CoffeeTimeUI" while the event is Go.
    void Show();

    // The ladder of the current theme.
    std::vector<GoldenTileElement*> getStepElementsActivity() const;
    int getActivityRewardStepMinId() const;
    int getActivityRewardMaxStep() const;
    GoldenTileElement* getActivityStepReward(int step) const;
    GoldenTileElement* getStepRewardData(int step) const;
    int getStepRewardCount(int step) const;
    std::vector<RewardData> getStepReward(int step) const;
    int getMaxStepRewardCoins() const;
    bool isFinishedStep() const;

    std::vector<newRewardGoldenData> newRewardList;
    int gameTotalGetScore = 0;
    int gameScore = 0;
    GActivity activity{GActivityType::CoffeeTime, GActivityStatus::None};
    bool isInGame = false;
    bool toNext = false;

  private:
    static GoldenData& data();
    void addRewardToPlayer(int originGold);
    void handOver(GActivityStatus status, float seconds);
    // Counts the runs so a fetch of an earlier run does not move this one on.
    int run = 0;
};

}  // namespace Quorrel
