/*
 * Rejects a malformed table text by throwing on the first problem found. Check tests the encoding,
 * splits the text with the same SplitText the loader uses, then compares each row with the header
 * and parses its key.
 */
#include "foundation/tables/TableSource.h"

#include "foundation/tables/ElementBase.h"
#include "foundation/tables/TableBase.h"
#include "foundation/tables/TableError.h"

namespace Vastrel {
bool TableSource::IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        unsigned min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // text fails here before it is read.
        if (i + extra >= text.size()) return false;
        unsigned code = c & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // A code below min was written with more bytes than it needs: C0 80 decodes to 0, under
        // 0x80. D800 to DFFF is reserved for UTF-16 surrogates and has no place in UTF-8.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

void TableSource::Check(std::string_view tableName, std::string_view text, const std::string& file) {
    if (!IsUtf8(text)) throw TableError(file + ": not UTF-8 text");
    const auto rows = TableBase::SplitText(text);
    // SplitText returns at least one row, so rows[0] exists even for empty text, which then fails
    // below as a single empty cell.
    const auto& header = rows[0];
    if (header.size() == 1 && header[0].empty()) throw TableError(file + ":1: no header row");
    const bool textKey = tableName == "PopupOrder";
    for (size_t n = 1; n < rows.size(); ++n) {
        const std::string at = file + ":" + std::to_string(n + 1) + ": ";
        const auto& cells = rows[n];
        if (cells.size() != header.size())
            throw TableError(at + std::to_string(cells.size()) + " cells where the header has " +
                             std::to_string(header.size()));
        if (textKey) continue;
        try {
            ElementBase::ParseInt(cells[0]);
        } catch (const std::exception&) {
            throw TableError(at + "the key \"" + cells[0] + "\" is not a whole number");
        }
    }
}

}  // namespace Vastrel
