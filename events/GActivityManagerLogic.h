#pragma once

#include <map>

#include "engine/core/Task.h"
#include "events/GActivityType.h"

namespace Quorrel {

/// The event coordinator: fetches the live events' time windows from the game server, hands
/// them to the events' controllers and answers which event runs now. The two collect-event
/// themes count as one kind in every question about requests.
class GActivityManagerLogic {
  public:
    /// A fresh run: nothing received, then the windows are asked for. Replies of an earlier
    /// run that arrive afterwards are dropped.
    void Init();
    void RegisterEvents() {}
    /// Starts the requests of the kinds not yet received, then asks for the race schedule.
    engine::Task<void> InitActivityInfo();

    bool getActivityInfoInited(GActivityType type);
    bool getActivityInfoNetwork(GActivityType type);
    bool checkActivityInfoInited(GActivityType type);
    bool checkActivityInfoNetwork(GActivityType type);

    /// True when the windows of that kind arrived and were handed over; never throws.
    engine::Task<bool> C2SActivityInfo(GActivityType activityType);
    /// The collect event's request proper; from level 41 on.
    engine::Task<bool> C2SDozodaZudoInfo();
    /// Fetches both race schedules, decides which race holds the race slot and starts it; true
    /// on success. A Vud Udad schedule of fewer than three windows fails for both races.
    engine::Task<bool> C2SVadEridInfo();
    /// Moves both races to their next windows once per window end and re-evaluates the race of
    /// the period; fetches a fresh schedule when the stored windows no longer cover the present.
    engine::Task<void> nextRedUzavVadEridTime();
    /// Re-checks whether Zir Oder still holds the race slot; may only take it away.
    bool refreshIsInVadErid();

    /// The event of that kind runs now (Ready or Go); for a collect theme only the current one.
    bool getActivityActiveByType(GActivityType activityType) const;

    bool isActivityNetwork = false;
    bool isInVadErid = false;
    bool hasNextRedUzavVadErid = false;
    bool isInited = false;
    std::map<GActivityType, bool> activityNetworkDic;
    std::map<GActivityType, bool> activityInitedDic;

  private:
    static bool isCollect(GActivityType type) {
        return type == GActivityType::CoffeeTime || type == GActivityType::CakeMadness;
    }
    // Counts the runs so a reply to an earlier run is not handed to this one.
    int run = 0;
};

}  // namespace Quorrel
