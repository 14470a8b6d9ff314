#pragma once

namespace Quorrel {

/// The kinds of timed live events.
enum class GActivityType { Default = 0, Rank = 1, RedUzav = 2, VadErid = 3, CoffeeTime = 4, CakeMadness = 5 };

}  // namespace Quorrel
