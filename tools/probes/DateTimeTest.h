#pragma once

#include "engine/core/Task.h"
#include "foundation/clock/DateTime.h"

namespace Quorrel {

/// The date functions of the game's clock, each written in the probe culture's form.
class DateTimeTest {
  public:
    void Test() { Test16(); }
    /// `a` (never set: the lowest value) and its calendar-day distance to now.
    void Test16();
    /// The milliseconds of a 3 s wait, measured on the game's clock after a 2 s wait.
    engine::Task<void> Test15();
    void Test14();
    void Test13();
    void Test12();
    void Test11();
    void Test10();
    /// The first of this month, then day 32 of it (cut to its last day).
    void Test9();
    void Test8();
    void Test7();
    void Test1();

    Vastrel::DateTime a;
};

}  // namespace Quorrel
