#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "events/GActivityStatus.h"
#include "events/GActivityType.h"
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
    void updateStatus(GActivityStatus newStatus, float duration);
    /// Runs `duration` + 1 s; below 0 it only stops, at 0 the time-over callback runs at once.
    void startTimer(GActivityStatus forStatus, float duration);
    void onTimerOver();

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
    std::shared_ptr<const bool> life = std::make_shared<const bool>(true);
};

}  // namespace Quorrel
