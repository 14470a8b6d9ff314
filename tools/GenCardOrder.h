#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Quorrel {

/// Turns the group order of a run of card groups into card ids, shuffled within each group by
/// a fixed seed, and writes them to "GenCardOrder.csv" in the data folder.
class GenCardOrder {
  public:
    static constexpr int EachGroupCardNum = 12;

    int32_t BeginCardGroupId = 102;
    /// Inclusive; a run ending below its begin is refused.
    int32_t EndCardGroupId = 106;

    /// Writes the file and returns its path; throws std::invalid_argument, writing nothing, for
    /// a run ending below its begin, and std::runtime_error when the file cannot be written.
    std::filesystem::path Gen() const;
    std::filesystem::path PrintCSV(const std::vector<int32_t>& seq) const;
    /// The file's text for a group sequence.
    std::string Lines(const std::vector<int32_t>& seq) const;
};

}  // namespace Quorrel
