#pragma once

namespace Quorrel {

/// The tutorials, each an index into the saved tutorial progress.
enum class GuideType { Invalid = -1, Freshman = 0, Hint = 1, Shuffle = 2, ExtraGrid = 3, GoldenLevel = 4 };

}  // namespace Quorrel
