#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}

namespace Quorrel {

/// The solved badge of a calendar's action button: it appears with "peng", plays
/// "SolveAppear" to its end, stays a while and hides again.
engine::Task<void> PlaySolvedAnim(engine::Ref<engine::Node> badge);

}  // namespace Quorrel
