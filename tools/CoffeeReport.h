#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Quorrel {

class ChapterLogic;

/// The collect-tile report "coffeeAndCake.txt": how many collect tiles the second stage of
/// every regular and endless level gets, five levels a line, then their sum and average. One
/// fixed form on every machine: "\n" line ends and C-locale numbers.
class CoffeeReport {
  public:
    static constexpr const char* FileName = "coffeeAndCake.txt";

    /// Entry n - 1 is level n's count; none for a level without a row (no entry, but it
    /// counts towards the average).
    static std::vector<std::optional<int>> Count(ChapterLogic& chapters);
    /// The file's bytes, a UTF-8 byte-order mark first.
    static std::string Text(const std::vector<std::optional<int>>& counts);
    /// A float as its shortest exact text ("8.5", "NaN").
    static std::string FloatText(float value);
    /// Writes `text` whole to `file`; false when it could not.
    static bool Write(const std::filesystem::path& file, const std::string& text);
};

}  // namespace Quorrel
