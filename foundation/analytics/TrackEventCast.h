#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "foundation/analytics/TrackEvent.h"

namespace Vastrel::Track {

/// The event as the class its listener expects, or null after logging "<label> Error Type:"
/// with the event's type: a listener given another class changes nothing.
template <class T>
T* TrackEventCast(TrackEvent& e, std::string_view label) {
    auto* typed = dynamic_cast<T*>(&e);
    if (!typed) engine::Log::error(std::string(label) + " Error Type:" + e.Type());
    return typed;
}

}  // namespace Vastrel::Track
