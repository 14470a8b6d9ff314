#pragma once

namespace Quorrel {

/// Where the menu was opened from; a level passes RegularGame for daily levels too.
enum class MenuOpenFrom { RegularGame = 0, DCGame = 1, Home = 2 };

}  // namespace Quorrel
