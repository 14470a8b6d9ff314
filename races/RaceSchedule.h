#pragma once

#include <optional>

#include "foundation/clock/DateTime.h"

namespace Quorrel {

class VadEridData;
class RedUzavData;

/// One event window of a race, both ends as local date-times.
struct RaceWindow {
    Vastrel::DateTime start;
    Vastrel::DateTime end;
};

/// The decisions of which race holds the one race slot, as pure functions over instants. True
/// answers mean Zir Oder holds it.
class RaceSchedule {
  public:
    /// `inner` lies inside `outer`, with one second of slack at either end.
    static bool Inside(const RaceWindow& inner, const RaceWindow& outer);
    /// Both ends included.
    static bool Covers(const RaceWindow& window, const Vastrel::DateTime& at);

    /// After a fresh schedule with both races unlocked: `s` the first Vud Udad window, `k` the
    /// current Zir Oder window, `activeTime` when Zir Oder last took a window over, `joinedRound`
    /// the window of the player's last Vud Udad join, `toSettle` a Zir Oder race still waiting
    /// to be settled. A Zir Oder window that has passed with nothing to settle leaves the slot
    /// to a running Vud Udad window: nothing else would hand it over before Zir Oder's next
    /// window. With a race to settle Zir Oder keeps it, so its result and prize are offered;
    /// settling then moves the slot on.
    static bool HoldsAfterFetch(const RaceWindow& s, const RaceWindow& k, const Vastrel::DateTime& activeTime,
                                const RaceWindow& joinedRound, const Vastrel::DateTime& now, bool toSettle);
    /// After both races moved on at a window's end, with the windows taken as half-open; nothing
    /// when neither window covers `now` and a fresh schedule is needed.
    static std::optional<bool> HoldsAfterMove(const RaceWindow& k, const RaceWindow& s,
                                              const Vastrel::DateTime& now, bool redUzavWanted);
    /// The re-check whenever Vud Udad would offer its race; it can only take the slot away.
    static bool HoldsOnRefresh(const RaceWindow& s, const RaceWindow& k, const Vastrel::DateTime& activeTime,
                               bool holds);

    /// Moves Zir Oder's current window to its next one once `now` is past its end.
    static void MoveVadErid(VadEridData& d, const Vastrel::DateTime& now);
    /// Moves Vud Udad's current window on once `now` is past its end: to the next window, or to
    /// the one after it when the next has passed as well.
    static void MoveRedUzav(RedUzavData& d, const Vastrel::DateTime& now);
};

}  // namespace Quorrel
