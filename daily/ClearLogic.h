#pragma once

namespace Quorrel {

/// The level-clear rewards of the daily and regular flows; works on demand and is not built yet.
class ClearLogic {};

}  // namespace Quorrel
