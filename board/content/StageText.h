#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/content/TileCardData.h"

namespace Quorrel {

struct LevelStep;

/// The pieces and numbers of the one-line stage text that the level tables hold.
namespace StageText {

/// Cuts at every separator, keeping empty pieces ("" gives one empty piece).
std::vector<std::string_view> Cut(std::string_view text, char separator);

/// A whole decimal number in int32 range, with an optional sign and blanks around it; "12a",
/// "", "+" and values beyond int32 give nothing.
std::optional<int> ParseInt(std::string_view text);

}  // namespace StageText

/// Writes a stage's tiles in the stage-text form: free tiles sorted by Layer, Y, X as
/// Layer^X^Y^Type joined by "&"; then, when there are stack tiles, "|" and one
/// X^Y^T1%T2%..^Direction per place, places in the order of their first sorted tile. Sorts are
/// stable, so equal keys keep the given order.
std::string WriteStageText(std::vector<TileCardData> freeTiles, std::vector<TileCardData> stackTiles);

/// The same for a built stage: its layers' tiles and its stacks' tiles with their current types.
std::string WriteStageText(const LevelStep& step);

}  // namespace Quorrel
