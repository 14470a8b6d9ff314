#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "events/GActivityStatus.h"
#include "events/GActivityType.h"
#include "foundation/clock/DateTime.h"
#include "foundation/core/TavoTimer.h"

namespace Quorrel {

/// One live event's status object: its kind, its status, the seconds to its next change and
/// the countdown toward it. The owning controller decides status and seconds; this object
/// stores them, tells its listeners and runs the countdown. A copy carries no countdown, and
/// an object cancels its own countdown when it is replaced or destroyed, so no callback of a
/// discarded object ever runs.
class GActivity {
  public:
    using Action = std::function<void()>;

    GActivity() = default;
    GActivity(GActivityType type, GActivityStatus status) : type(type), status(status) {}
    GActivity(const GActivity& other);
    GActivity& operator=(const GActivity& other);
    ~GActivity();

    /// Listeners are told of each status change in the order they subscribed; `owner` names the
    /// subscription for `delListener`, which removes one subscription of that owner.
    void addListener(const void* owner, Action changeAction);
    void delListener(const void* owner);
    /// Expires when this object is destroyed (never on assignment), so a subscriber that may
    /// outlive it can tell whether there is still someone to unsubscribe from.
    std::weak_ptr<const bool> lifetime() const { return life; }
    /// Stores both, tells the listeners when the status changed, then restarts the countdown.
    /// Listeners and the time-over callback may update again from inside; past
    /// `kMaxNestedUpdates` such updates deep the chain is cut with one error line.
    void updateStatus(GActivityStatus newStatus, float duration);
    static constexpr int kMaxNestedUpdates = 16;
    /// Runs `duration` + 1 s; below 0 it only stops, at 0 the time-over callback runs at once.
    void startTimer(GActivityStatus forStatus, float duration);
    void onTimerOver();

    /// Whether the window from `start` to `end` is still to come at `now`. One that ends before
    /// it begins never is: read as ahead and over at once, NotReady and Over would each hand
    /// over to the other.
    static bool WindowAhead(const Vastrel::DateTime& start, const Vastrel::DateTime& end,
                            const Vastrel::DateTime& now) {
        return now < start && start <= end;
    }

    bool isRunning() const { return status == GActivityStatus::Ready || status == GActivityStatus::Go; }

    GActivityType type = GActivityType::Default;
    GActivityStatus status = GActivityStatus::None;
    std::shared_ptr<Vastrel::TavoTimer> gTimer;
    float leftTime = 0;
    Action timeOverAction;

  private:
    struct Listener {
        const void* owner;
        Action action;
    };
    void cancelTimer();

    std::vector<Listener> changeStatusAction;
    int nestedUpdates = 0;
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
};

}  // namespace Quorrel
