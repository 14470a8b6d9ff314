#pragma once

namespace Quorrel {

/// The daily-challenge rules. Not built yet: today's challenge counts as started, so nothing
/// recommends it unless a test says so.
class DCLogic {
  public:
    struct Controls {
        bool todayNotStarted = false;
    };
    static Controls Control;

    bool isTodayNotStarted() const { return Control.todayNotStarted; }
};

inline DCLogic::Controls DCLogic::Control{};

}  // namespace Quorrel
