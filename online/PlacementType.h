#pragma once

#include <optional>
#include <string_view>

namespace Quorrel {

/// Where a promotion shows: the home screen's block or the level-clear bar.
enum class PlacementType { MainBlock = 0, ClearBlocks = 1 };

/// The placement a server's text names exactly; any other text names none.
inline std::optional<PlacementType> ParsePlacementType(std::string_view text) {
    if (text == "MainBlock") return PlacementType::MainBlock;
    if (text == "ClearBlocks") return PlacementType::ClearBlocks;
    return std::nullopt;
}

}  // namespace Quorrel
