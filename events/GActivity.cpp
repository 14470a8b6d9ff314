/*
 * Keeps a status, the seconds to its next change and a timer that counts them down. updateStatus()
 * stores the new values, tells the listeners and then restarts the timer. When that runs out,
 * timeOverAction lets the owner decide what follows; GoldenLogic answers by calling updateStatus()
 * again. leftTime is -1 once a countdown has ended.
 */
#include "events/GActivity.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Quorrel {

// gTimer is left out because its callbacks capture the source object's this; a shared timer would
// count down the wrong object.
GActivity::GActivity(const GActivity& other)
    : type(other.type),
      status(other.status),
      leftTime(other.leftTime),
      timeOverAction(other.timeOverAction),
      changeStatusAction(other.changeStatusAction) {}

// nestedUpdates and life stay those of this object: an assignment may happen inside one of its own
// updates, and subscribers hold its lifetime token.
GActivity& GActivity::operator=(const GActivity& other) {
    if (this == &other) return *this;
    cancelTimer();
    gTimer.reset();
    type = other.type;
    status = other.status;
    leftTime = other.leftTime;
    timeOverAction = other.timeOverAction;
    changeStatusAction = other.changeStatusAction;
    return *this;
}

GActivity::~GActivity() {
    cancelTimer();
}

void GActivity::addListener(const void* owner, Action changeAction) {
    changeStatusAction.push_back({owner, std::move(changeAction)});
}

void GActivity::delListener(const void* owner) {
    auto it = std::find_if(changeStatusAction.begin(), changeStatusAction.end(),
                           [owner](const Listener& l) { return l.owner == owner; });
    if (it != changeStatusAction.end()) changeStatusAction.erase(it);
}

void GActivity::updateStatus(GActivityStatus newStatus, float duration) {
    // Two statuses that each hand over to the other would otherwise go on until the stack ends.
    if (nestedUpdates >= kMaxNestedUpdates) {
        engine::Log::error("GActivity: status updates do not settle; " + std::to_string(int(newStatus)) +
                           " after " + std::to_string(int(status)) + " is not applied");
        return;
    }
    ++nestedUpdates;
    // Lowers the depth on every way out, including a throwing listener.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{nestedUpdates};
    // Set before the listeners run, since one that reads leftTime, as GoldenLogic does, must get
    // the new seconds.
    leftTime = duration;
    if (newStatus != status) {
        status = newStatus;
        // A copy: widgets unsubscribe while they are told.
        const auto listeners = changeStatusAction;
        for (const auto& l : listeners) l.action();
    }
    startTimer(newStatus, duration);
}

void GActivity::startTimer(GActivityStatus forStatus, float duration) {
    engine::Log::info("<color=green>GActivity-->startTimer</color> " + std::to_string(int(forStatus)) + " " +
                      std::to_string(duration));
    cancelTimer();
    leftTime = duration;
    if (duration < 0) return;
    if (duration == 0) {
        leftTime = -1;
        if (timeOverAction) timeOverAction();
        return;
    }
    gTimer = Vastrel::TavoTimer::RegisterIntervalTimer(
        duration + 1, 1, [this, duration](float p) { leftTime = (1 - p) * duration; },
        [this] { onTimerOver(); });
}

void GActivity::onTimerOver() {
    leftTime = -1;
    if (timeOverAction) timeOverAction();
}

void GActivity::cancelTimer() {
    if (gTimer) gTimer->Cancel();
}

}  // namespace Quorrel
