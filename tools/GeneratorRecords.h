#pragma once

#include <string>
#include <vector>

namespace Quorrel {

/// The tray burden of one level version measured with the solver's target tray fills 5 and 6;
/// -1 stands for a run not made or not cleared.
class ExpectedBar56BurdenRatio {
  public:
    static constexpr float Invalid_BurdenRatio = -1.f;

    float BurdenRatio5 = Invalid_BurdenRatio;
    float BurdenRatio6 = Invalid_BurdenRatio;

    /// The mean of the measured values; NaN when neither was measured.
    float CalcAvgBurdenRatio() const;
    /// "5:2.47|6:-1.00". The prefixes are skipped by their length when read, not compared.
    std::string ToString() const;
    /// Throws std::invalid_argument on a text of another shape.
    static ExpectedBar56BurdenRatio Parse(const std::string& str);
};

/// One level and the version kept for it.
class RegularResult {
  public:
    static constexpr const char* NeedRegenerate = "Need Regenerate";

    int LevelId = 0;
    std::string Content;
    ExpectedBar56BurdenRatio Content56BurdenRatio;

    std::string ToString() const;
    static RegularResult Parse(const std::string& str);
};

/// One seeded re-typing of a level's second stage and what it measured.
class RegularResultItem {
  public:
    int BarMaxNum = 0;
    int Seed = 0;
    ExpectedBar56BurdenRatio Content56BurdenRatio;

    std::string ToString() const;
    static RegularResultItem Parse(const std::string& str);
};

class FinalRegularResult {
  public:
    int LevelId = 0;
    std::string Content;
    ExpectedBar56BurdenRatio Content56BurdenRatio;
    std::vector<RegularResultItem> BarMaxNumSeeds;

    std::string ToString() const;
};

class FinalRegularResult2 {
  public:
    int LevelId = 0;
    std::string Content;
    std::vector<RegularResultItem> BarMaxNumSeeds;

    /// Stable by mean burden, lowest first; items without a mean go last.
    void SortBarMaxNumSeeds();
    std::string ToString() const;
    static FinalRegularResult2 Parse(const std::string& str);
};

/// A level's stage text with the seed list the Level table's seed columns hold.
class FinalLevel {
  public:
    struct Pair {
        int BarMaxNum = 0;
        int Seed = 0;
    };
    int LevelId = 0;
    std::string Content;
    std::vector<Pair> BarMaxNumSeeds;

    std::string ToString() const;
};

/// One re-typing of a daily-challenge candidate with its burden.
class ResultItem {
  public:
    int BarMaxNum = 0;
    int Seed = 0;
    float BurdenRatio = 0;

    std::string ToString() const;
};

/// A daily-challenge candidate with a seed slot for each of the burdens 2, 2.5 and 3.
class DCResult {
  public:
    int LevelId = 0;
    std::string Content;
    int BarMaxNum2 = 0, Seed2 = 0;
    int BarMaxNum2_5 = 0, Seed2_5 = 0;
    int BarMaxNum3 = 0, Seed3 = 0;

    /// Fills the slot within 0.001 of `burdenRatio`; any other ratio changes nothing.
    void RecordSeed(float burdenRatio, int BarMaxNum, int Seed1);
    std::string ToString() const;
};

/// A daily-challenge candidate with every re-typing that reached the burden threshold.
class DCResult2 {
  public:
    int LevelId = 0;
    std::string Content;
    std::vector<ResultItem> Items;

    /// The items by burden, lowest first, joined by "$"; the record keeps its own order.
    std::string ConvertToResultString() const;
};

/// Every non-empty line of a result file through `Record::Parse`, in file order.
template <class Record>
std::vector<Record> ParseLines(const std::string& text) {
    std::vector<Record> records;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) records.push_back(Record::Parse(text.substr(start, end - start)));
        start = end + 1;
    }
    return records;
}

/// A ratio as the result files write it: two decimals, whatever the process locale.
std::string formatRatio(float value);

/// Sort order of means where NaN (no measurement) comes after every number, so the order stays
/// strict and weak.
bool meanLess(float a, float b);

}  // namespace Quorrel
