/*
 * Keeps one ordered listener list per type string and walks it when an event is dispatched. The
 * list order is the call order, so priority is settled at insertion and not stored. Removing a
 * listener may leave its list empty but keeps the key.
 */
#include "foundation/analytics/TrackEventMng.h"

#include <algorithm>

namespace Vastrel::Track {

TrackEventMng& TrackEventMng::Instance() {
    static TrackEventMng instance;
    return instance;
}

void TrackEventMng::AddEventListener(std::string_view type, TrackListener listener, Priority priority) {
    auto it = listenerList.find(type);
    if (it == listenerList.end())
        it = listenerList.emplace(std::string(type), std::vector<TrackListener>{}).first;
    auto& list = it->second;
    if (std::find(list.begin(), list.end(), listener) != list.end()) return;
    // With A and B added Low, then C and D added High, the list reads D, C, A, B.
    if (priority == Priority::High)
        list.insert(list.begin(), std::move(listener));
    else
        list.push_back(std::move(listener));
}

void TrackEventMng::RemoveEventListener(std::string_view type, const TrackListener& listener) {
    const auto it = listenerList.find(type);
    if (it == listenerList.end()) return;
    auto& list = it->second;
    const auto first = std::find(list.begin(), list.end(), listener);
    if (first != list.end()) list.erase(first);
}

bool TrackEventMng::DispatchEvent(TrackEvent& e) {
    const auto it = listenerList.find(e.Type());
    if (it == listenerList.end()) return false;
    // The loop runs over a copy, so a listener may add or remove listeners without invalidating
    // it; one removed midway is still called this time.
    const std::vector<TrackListener> snapshot = it->second;
    for (const auto& listener : snapshot) listener(e);
    return true;
}

void TrackEventMng::RemoveAllEventListener() {
    listenerList.clear();
}

}  // namespace Vastrel::Track
