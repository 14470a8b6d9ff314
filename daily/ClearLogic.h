#pragma once

namespace Quorrel {

/// The level-clear rewards of the daily and regular flows; works on demand.
class ClearLogic {};

}  // namespace Quorrel
