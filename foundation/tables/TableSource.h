#pragma once

#include <string>
#include <string_view>

namespace Vastrel {

/// Checks an authored table before it is encrypted into the resources, so a broken table is
/// caught at build time rather than at start-up.
class TableSource {
  public:
    /// Throws TableError naming `file` and the line when the text is not UTF-8, has no header,
    /// holds a row whose cell count differs from the header's, or a key that is not a whole
    /// number (the text-keyed "PopupOrder" aside). `tableName` is the file's name without ".tsv".
    static void Check(std::string_view tableName, std::string_view text, const std::string& file);
    static bool IsUtf8(std::string_view text);
};

}  // namespace Vastrel
