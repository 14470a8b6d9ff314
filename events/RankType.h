#pragma once

namespace Quorrel {

/// The league's table kind; copied into every table row and never set otherwise.
enum class RankType { None = 0, Star = 1, Star2 = 2 };

}  // namespace Quorrel
