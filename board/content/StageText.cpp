/*
 * Splits and parses the pieces of a stage text, and writes tiles back into that form. Writing a
 * built stage flattens its layers and stacks into two lists and hands them to the list version,
 * which does all the sorting and formatting. That version takes its lists by value, so sorting
 * does not reorder the stage itself. No state is kept between calls.
 */
#include "board/content/StageText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "board/content/LevelStep.h"

namespace Quorrel {

namespace StageText {

// The pieces are views into the caller's characters, so they are valid only while that buffer
// lives unchanged.
std::vector<std::string_view> Cut(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        // What follows the last separator is a piece too, so "a&" gives "a" and "".
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
}  // namespace

std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    // At most one sign is taken off here, because from_chars accepts none for an unsigned value;
    // "+-5" then fails the digit test.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // all_of is true for an empty range, so blanks or a lone sign need the separate empty test.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Digits only from here, so from_chars fails only on overflow of the 64-bit value.
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The negative side reaches one further: "-2147483648" passes, "2147483648" gives nothing.
    const uint64_t limit = negative ? uint64_t{INT32_MAX} + 1 : uint64_t{INT32_MAX};
    if (magnitude > limit) return std::nullopt;
    return static_cast<int>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

}  // namespace StageText

namespace {
void sortByLayerYX(std::vector<TileCardData>& tiles) {
    std::stable_sort(tiles.begin(), tiles.end(), [](const TileCardData& a, const TileCardData& b) {
        if (a.Layer != b.Layer) return a.Layer < b.Layer;
        if (a.Y != b.Y) return a.Y < b.Y;
        return a.X < b.X;
    });
}
}  // namespace

std::string WriteStageText(std::vector<TileCardData> freeTiles, std::vector<TileCardData> stackTiles) {
    std::string text;
    sortByLayerYX(freeTiles);
    for (size_t i = 0; i < freeTiles.size(); ++i) {
        const TileCardData& t = freeTiles[i];
        if (i > 0) text += '&';
        text += std::to_string(t.Layer) + '^' + std::to_string(t.X) + '^' + std::to_string(t.Y) + '^' +
                std::to_string(t.Type);
    }
    if (stackTiles.empty()) return text;

    sortByLayerYX(stackTiles);
    // Places in the order of their first sorted tile; a place's tiles keep the sorted order.
    std::vector<std::vector<const TileCardData*>> groups;
    // Layer sorts first, so the tiles of one place need not be neighbours: two stacks of two
    // arrive as A0 B0 A1 B1. Hence the search by X and Y. The groups point into stackTiles, which
    // must not change from here on.
    for (const TileCardData& t : stackTiles) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& g) { return g.front()->X == t.X && g.front()->Y == t.Y; });
        if (group == groups.end())
            groups.push_back({&t});
        else
            group->push_back(&t);
    }
    text += '|';
    for (size_t g = 0; g < groups.size(); ++g) {
        // The Layer is not written; the order of the types carries it. The Direction is taken from
        // the place's first sorted tile and stands for the whole place.
        const TileCardData& first = *groups[g].front();
        if (g > 0) text += '&';
        text += std::to_string(first.X) + '^' + std::to_string(first.Y) + '^';
        for (size_t i = 0; i < groups[g].size(); ++i) {
            if (i > 0) text += '%';
            text += std::to_string(groups[g][i]->Type);
        }
        text += '^' + std::to_string(static_cast<int>(first.Direction));
    }
    return text;
}

std::string WriteStageText(const LevelStep& step) {
    std::vector<TileCardData> freeTiles;
    std::vector<TileCardData> stackTiles;
    for (const UpLayerData& layer : step.UpList)
        freeTiles.insert(freeTiles.end(), layer.AllTiles.begin(), layer.AllTiles.end());
    for (const DownListData& stack : step.DownList)
        stackTiles.insert(stackTiles.end(), stack.AllTiles.begin(), stack.AllTiles.end());
    return WriteStageText(std::move(freeTiles), std::move(stackTiles));
}

}  // namespace Quorrel
