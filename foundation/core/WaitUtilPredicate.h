#pragma once

#include <functional>

#include "engine/core/Wait.h"

namespace Vastrel {

/// A wait that holds while its predicate is false; tested once a frame from the next frame on.
class WaitUtilPredicate {
  public:
    explicit WaitUtilPredicate(std::function<bool()> predicate) : m_Predicate(std::move(predicate)) {}
    /// The engine wait that resumes when the predicate holds.
    engine::detail::ScheduledWait wait() const { return engine::waitUntil(m_Predicate); }

    std::function<bool()> m_Predicate;
};

}  // namespace Vastrel
