/*
 * Converts the generators' records to tab-separated lines and back. The ToString and Parse of a
 * record must agree on field order and separators: tabs between fields, "|" inside a pair or a
 * ratio text. Parsing goes through split, field and number, which turn a missing or malformed
 * field into std::invalid_argument. Ratios are written with two decimals, so a record read back
 * holds the rounded values.
 */
#include "tools/GeneratorRecords.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"

namespace Quorrel {

namespace {

// Keeps empty parts: n separators give n + 1 parts, and an empty text gives one empty part.
// FinalRegularResult2::Parse relies on this to see a record without items.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Returns a reference into `fields`, which must outlive its use; `whole` serves only the error
// text.
const std::string& field(const std::vector<std::string>& fields, size_t i, const std::string& whole) {
    if (i >= fields.size())
        throw std::invalid_argument("a result line with too few fields: \"" + whole + "\"");
    return fields[i];
}

template <class T>
T number(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so a trailing space, "\r" or "\n" is refused, as is a value
    // out of T's range.
    if (ec != std::errc() || ptr != end || text.empty())
        throw std::invalid_argument("not a number in a result line: \"" + text + "\"");
    return value;
}

std::string pair(int a, int b) {
    return std::to_string(a) + "|" + std::to_string(b);
}

}  // namespace

std::string formatRatio(float value) {
    // The largest float has 39 digits before the point, so 64 characters hold any value with its
    // sign and decimals.
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("nan");
}

bool meanLess(float a, float b) {
    // A plain a < b would make NaN equivalent to every number and break the sort's ordering rule.
    // Two NaNs compare as equal here.
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

float ExpectedBar56BurdenRatio::CalcAvgBurdenRatio() const {
    float sum = 0;
    int count = 0;
    // The exact comparison works for parsed records too, since "-1.00" reads back as exactly -1.
    // Ratios 2 and 3 give 2.5; 2.47 and -1 give 2.47.
    for (float v : {BurdenRatio5, BurdenRatio6})
        if (v != Invalid_BurdenRatio) {
            sum += v;
            ++count;
        }
    return count == 0 ? std::nanf("") : sum / float(count);
}

std::string ExpectedBar56BurdenRatio::ToString() const {
    return "5:" + formatRatio(BurdenRatio5) + "|6:" + formatRatio(BurdenRatio6);
}

ExpectedBar56BurdenRatio ExpectedBar56BurdenRatio::Parse(const std::string& str) {
    const auto parts = split(str, '|');
    auto value = [&](size_t i) {
        const std::string& p = field(parts, i, str);
        if (p.size() < 2) throw std::invalid_argument("a burden ratio without its prefix: \"" + str + "\"");
        // Drops the two characters of "5:" or "6:"; a part with nothing after them fails in
        // number.
        return number<float>(p.substr(2));
    };
    ExpectedBar56BurdenRatio r;
    r.BurdenRatio5 = value(0);
    r.BurdenRatio6 = value(1);
    return r;
}

std::string RegularResult::ToString() const {
    return std::to_string(LevelId) + "\t" + Content + "\t" + Content56BurdenRatio.ToString() + "\n";
}

// Takes the line without its "\n", as ParseLines passes it. Content must hold no tab, or the
// fields after it shift.
RegularResult RegularResult::Parse(const std::string& str) {
    const auto fields = split(str, '\t');
    RegularResult r;
    r.LevelId = number<int>(field(fields, 0, str));
    r.Content = field(fields, 1, str);
    r.Content56BurdenRatio = ExpectedBar56BurdenRatio::Parse(field(fields, 2, str));
    return r;
}

// No line end here, because the record that holds the items joins them with tabs and closes the
// line itself.
std::string RegularResultItem::ToString() const {
    return pair(BarMaxNum, Seed) + "\t" + Content56BurdenRatio.ToString();
}

RegularResultItem RegularResultItem::Parse(const std::string& str) {
    const auto fields = split(str, '\t');
    const auto nums = split(field(fields, 0, str), '|');
    RegularResultItem r;
    r.BarMaxNum = number<int>(field(nums, 0, str));
    r.Seed = number<int>(field(nums, 1, str));
    r.Content56BurdenRatio = ExpectedBar56BurdenRatio::Parse(field(fields, 1, str));
    return r;
}

std::string FinalRegularResult::ToString() const {
    std::string line =
        std::to_string(LevelId) + "\t" + Content + "\t" + Content56BurdenRatio.ToString() + "\t";
    for (size_t i = 0; i < BarMaxNumSeeds.size(); ++i) line += (i ? "\t" : "") + BarMaxNumSeeds[i].ToString();
    return line + "\n";
}

// Items with equal means keep their order; each comparison computes both means anew.
void FinalRegularResult2::SortBarMaxNumSeeds() {
    std::stable_sort(BarMaxNumSeeds.begin(), BarMaxNumSeeds.end(),
                     [](const RegularResultItem& a, const RegularResultItem& b) {
                         return meanLess(a.Content56BurdenRatio.CalcAvgBurdenRatio(),
                                         b.Content56BurdenRatio.CalcAvgBurdenRatio());
                     });
}

std::string FinalRegularResult2::ToString() const {
    std::string line = std::to_string(LevelId) + "\t" + Content + "\t";
    for (size_t i = 0; i < BarMaxNumSeeds.size(); ++i) line += (i ? "\t" : "") + BarMaxNumSeeds[i].ToString();
    return line + "\n";
}

FinalRegularResult2 FinalRegularResult2::Parse(const std::string& str) {
    const auto fields = split(str, '\t');
    FinalRegularResult2 r;
    r.LevelId = number<int>(field(fields, 0, str));
    r.Content = field(fields, 1, str);
    // An item's own text contains a tab, so it spans two fields, which are joined again for its
    // Parse. "7", Content and a closing tab give an empty third field: a record without items,
    // where the loop ends.
    for (size_t i = 2; i < fields.size(); i += 2) {
        if (fields[i].empty()) break;
        r.BarMaxNumSeeds.push_back(RegularResultItem::Parse(fields[i] + "\t" + field(fields, i + 1, str)));
    }
    return r;
}

std::string FinalLevel::ToString() const {
    std::string line = std::to_string(LevelId) + "\t" + Content + "\t";
    for (size_t i = 0; i < BarMaxNumSeeds.size(); ++i)
        line += (i ? "," : "") + pair(BarMaxNumSeeds[i].BarMaxNum, BarMaxNumSeeds[i].Seed);
    return line + "\n";
}

std::string ResultItem::ToString() const {
    return pair(BarMaxNum, Seed) + "|" + formatRatio(BurdenRatio);
}

void DCResult::RecordSeed(float burdenRatio, int BarMaxNum, int Seed1) {
    // The three ranges don't overlap: 2.0005 goes to the first slot, 2.4 to none. A later match
    // replaces an earlier one, and a slot never filled is written as "0|0".
    if (std::fabs(burdenRatio - 2.f) < 0.001f) {
        BarMaxNum2 = BarMaxNum;
        Seed2 = Seed1;
    } else if (std::fabs(burdenRatio - 2.5f) < 0.001f) {
        BarMaxNum2_5 = BarMaxNum;
        Seed2_5 = Seed1;
    } else if (std::fabs(burdenRatio - 3.f) < 0.001f) {
        BarMaxNum3 = BarMaxNum;
        Seed3 = Seed1;
    }
}

std::string DCResult::ToString() const {
    return std::to_string(LevelId) + "\t" + Content + "\t" + pair(BarMaxNum2, Seed2) + "\t" +
           pair(BarMaxNum2_5, Seed2_5) + "\t" + pair(BarMaxNum3, Seed3) + "\n";
}

std::string DCResult2::ConvertToResultString() const {
    // Fewer than three items are only logged; the line is still built.
    if (Items.size() <= 2) engine::Log::info("AIAutoPlay DCResult2 ConvertToResultString 解<3");
    auto sorted = Items;
    std::stable_sort(sorted.begin(), sorted.end(), [](const ResultItem& a, const ResultItem& b) {
        return meanLess(a.BurdenRatio, b.BurdenRatio);
    });
    std::string line = std::to_string(LevelId) + "\t";
    // Two items give a line such as "7", a tab, then "12|345|2.10$9|346|2.60". Content is not
    // written.
    for (size_t i = 0; i < sorted.size(); ++i) line += (i ? "$" : "") + sorted[i].ToString();
    return line + "\n";
}

}  // namespace Quorrel
