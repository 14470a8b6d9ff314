/*
 * Parses table cells into numbers, lists and vectors, and walks a row cell by cell. The parsers
 * throw TableCellError with an empty column because they see only text; the Cells readers catch
 * that and throw it again with the column name. Cells are taken by position, so a row type must
 * read its columns in table order.
 */
#include "foundation/tables/ElementBase.h"

#include <charconv>

#include "foundation/tables/TableError.h"

namespace Vastrel {
namespace {

// The parts are views into `text`, which must outlive them. Empty parts are kept: "a||b" split at
// "|" gives "a", "" and "b".
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // For the last part `end` is npos, and substr cuts the oversized length at the end of the
        // text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + separator.size();
    }
}

template <size_t N>
std::array<float, N> vectorOf(std::string_view str) {
    std::array<float, N> v{};
    const auto values = ElementBase::CreateIntArray(str);
    // All or nothing: "1|2" read as a three-part vector gives 0, 0, 0 and not 1, 2, 0. Values
    // beyond N are ignored.
    if (values.size() < N) return v;
    for (size_t i = 0; i < N; ++i) v[i] = static_cast<float>(values[i]);
    return v;
}

// A parser's error, given the column it was reading.
template <class Parse>
auto named(const char* column, Parse&& parse) {
    try {
        return parse();
    } catch (const TableCellError& e) {
        throw TableCellError(column, e.what());
    }
}

}  // namespace

int ElementBase::ParseInt(std::string_view cell) {
    if (cell.empty()) return 0;
    int value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // Both tests are needed: "12a" parses as 12 but stops early, and 99999999999 is consumed whole
    // but does not fit an int.
    if (ec != std::errc() || end != cell.data() + cell.size())
        throw TableCellError("", "\"" + std::string(cell) + "\" is not a whole number");
    return value;
}

float ElementBase::ParseFloat(std::string_view cell) {
    if (cell.empty()) return 0;
    float value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (ec != std::errc() || end != cell.data() + cell.size())
        throw TableCellError("", "\"" + std::string(cell) + "\" is not a number");
    return value;
}

std::vector<int> ElementBase::CreateIntArray(std::string_view str) {
    std::vector<int> out;
    for (auto part : split(str, "|")) {
        // ParseInt reads empty text as 0, so without this test "1||2" would pass as 1, 0, 2.
        if (part.empty()) throw TableCellError("", "an empty part in the list \"" + std::string(str) + "\"");
        out.push_back(ParseInt(part));
    }
    return out;
}

std::vector<float> ElementBase::CreateFloatArray(std::string_view str) {
    std::vector<float> out;
    for (auto part : split(str, "|")) {
        if (part.empty()) throw TableCellError("", "an empty part in the list \"" + std::string(str) + "\"");
        out.push_back(ParseFloat(part));
    }
    return out;
}

std::vector<std::string> ElementBase::CreateStringArray(std::string_view str) {
    std::vector<std::string> out;
    // Unlike in the number lists, an empty part is a valid value here and stays in the list.
    for (auto part : split(str, "|")) out.emplace_back(part);
    return out;
}

std::vector<std::vector<int>> ElementBase::CreateIntArray2(std::string_view str) {
    std::vector<std::vector<int>> out;
    // "1|2||3" gives the rows {1, 2} and {3}; an empty row between separators becomes an empty
    // list.
    for (auto row : split(str, "||")) out.push_back(CreateIntArray(row));
    return out;
}

std::vector<std::vector<std::string>> ElementBase::CreateStringArray2(std::string_view str) {
    std::vector<std::vector<std::string>> out;
    for (auto row : split(str, "||")) out.push_back(CreateStringArray(row));
    return out;
}

std::array<float, 2> ElementBase::CreateVector2(std::string_view str) {
    return vectorOf<2>(str);
}
std::array<float, 3> ElementBase::CreateVector3(std::string_view str) {
    return vectorOf<3>(str);
}
std::array<float, 4> ElementBase::CreateVector4(std::string_view str) {
    return vectorOf<4>(str);
}

const std::string& ElementBase::Cells::next(const char* column) {
    if (at >= cells.size())
        throw TableCellError(column, "the row has " + std::to_string(cells.size()) + " cells, too few");
    // Moves on by one cell per call; the column name serves error messages only and never picks
    // the cell.
    return cells[at++];
}

int ElementBase::Cells::Int(const char* column) {
    // The cell is fetched outside `named` because a missing cell's error already carries the
    // column.
    const auto& cell = next(column);
    return named(column, [&] { return ParseInt(cell); });
}

float ElementBase::Cells::Float(const char* column) {
    const auto& cell = next(column);
    return named(column, [&] { return ParseFloat(cell); });
}

std::string ElementBase::Cells::Text(const char* column) {
    return next(column);
}

std::vector<float> ElementBase::Cells::FloatList(const char* column) {
    const auto& cell = next(column);
    return named(column, [&] { return CreateFloatArray(cell); });
}

}  // namespace Vastrel
