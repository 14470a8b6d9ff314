#pragma once

namespace Quorrel {

/// A ladder step's state in the collect event's ladder window.
enum class RewardStates { Lock = 0, Active = 1, Got = 2 };

}  // namespace Quorrel
