#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/analytics/TrackEvent.h"
#include "foundation/core/Delegate.h"

namespace Vastrel::Track {

/// An analytics listener: `TrackListener::bind<&StatLogic::OnEvent>(this)`, or a lambda under an
/// owner key with `TrackListener::keyed(this, "stats", fn)`.
using TrackListener = Delegate<TrackEvent&>;

/// The analytics bus: events go synchronously to the listeners of their type string, High
/// listeners (newest first) before Low ones (in registration order). Main thread only.
class TrackEventMng {
  public:
    enum class Priority { Low = 0, High = 1 };

    static TrackEventMng& Instance();

    /// A listener already registered for the type keeps its place and priority.
    void AddEventListener(std::string_view type, TrackListener listener, Priority priority = Priority::Low);
    /// Removes the first registration of the listener; anything else is a no-op.
    void RemoveEventListener(std::string_view type, const TrackListener& listener);
    /// Calls the listeners registered when the dispatch began. False when the type never had a
    /// listener list. A listener's exception ends the dispatch and propagates.
    bool DispatchEvent(TrackEvent& e);
    /// Forgets every type (the in-process restart).
    void RemoveAllEventListener();
    /// How many listeners each type has (tests).
    std::map<std::string, size_t> ListenerCounts() const {
        std::map<std::string, size_t> counts;
        for (const auto& [type, list] : listenerList) counts[type] = list.size();
        return counts;
    }

  private:
    std::map<std::string, std::vector<TrackListener>, std::less<>> listenerList;
};

}  // namespace Vastrel::Track
