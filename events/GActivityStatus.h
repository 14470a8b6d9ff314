#pragma once

namespace Quorrel {

/// The states of a timed live event; it runs while Ready or Go.
enum class GActivityStatus { None = 0, NotReady = 1, Ready = 2, Go = 3, Result = 4, Finish = 5, Over = 6 };

}  // namespace Quorrel
