/*
 * Queues new timers, merges the queue into the live list at the start of a frame step, ticks that
 * list and then drops the finished timers.
 */
#include "foundation/core/TavoTimerManager.h"

#include <algorithm>

#include "foundation/core/TavoTimer.h"

namespace Vastrel {

ENGINE_COMPONENT(TavoTimerManager);

void TavoTimerManager::RegisterTimer(std::shared_ptr<TavoTimer> timer) {
    if (!timer || Holds(timer.get())) return;
    _timersToAdd.push_back(std::move(timer));
}

bool TavoTimerManager::Holds(const TavoTimer* timer) const {
    auto same = [timer](const std::shared_ptr<TavoTimer>& t) { return t.get() == timer; };
    return std::any_of(_timers.begin(), _timers.end(), same) ||
           std::any_of(_timersToAdd.begin(), _timersToAdd.end(), same);
}

void TavoTimerManager::update() {
    if (!_timersToAdd.empty()) {
        // Merging only here keeps _timers from growing under the loop below when a callback
        // registers another timer.
        _timers.insert(_timers.end(), _timersToAdd.begin(), _timersToAdd.end());
        _timersToAdd.clear();
    }
    // A callback that throws ends this step here (the engine logs it); the rest tick next frame.
    for (size_t i = 0; i < _timers.size(); ++i) {
        auto keep = _timers[i];
        keep->Tick();
    }
    // Runs after the ticks, so a timer restarted by its own callback has isDone false again and
    // stays.
    std::erase_if(_timers, [](const std::shared_ptr<TavoTimer>& t) { return t->isDone; });
}

}  // namespace Vastrel
