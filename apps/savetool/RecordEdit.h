#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Quorrel {

/// Changes top-level fields of a saved record file through the record's own load and save, so
/// the file stays one the game reads. The record is chosen by the file's name ("PlayerData.dat").
class RecordEdit {
  public:
    /// A refusal naming what was wrong (an unknown record or field, a value that does not fit).
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// Each pair is a field name and its new value as JSON text. Nothing is written unless every
    /// change fits. Needs the storage key in the settings.
    static void Set(const std::filesystem::path& file,
                    const std::vector<std::pair<std::string, std::string>>& fields);
};

}  // namespace Quorrel
