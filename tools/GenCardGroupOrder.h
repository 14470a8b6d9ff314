#pragma once

#include <cstdint>
#include <vector>

namespace Quorrel {

/// The order in which the cards of consecutive groups of 12 are taken: a window of open groups,
/// the next card always from the open slot of highest weight, the window moving on once its
/// first group is out.
class GenCardGroupOrder {
  public:
    static constexpr int StartSameTimeCount = 3;
    static constexpr int ColNum = 9;
    static constexpr int RowNum = 12;

    GenCardGroupOrder();

    /// Cell row × 9 + column: column c is the open group curFirstCardGroupId + c, row r its
    /// (r + 1)-th card.
    std::vector<double> CardValues;
    std::vector<int32_t> hasFindIdxes;
    std::vector<int32_t> cardGroupSeq;
    int32_t curFirstCardGroupId = 1;
    /// Must be 1 or more, or the order never finishes.
    int32_t MaxCardGroupId = 5;

    std::vector<int32_t> Gen();
    int CalcSameTimeColCount() const;
    int FindBiggestIdx(int colNum) const;
    int CalcCardGroupId(int idx) const;
    bool IsCollect1Col() const;
    void MoveForward();
    bool IsFinish() const;
};

}  // namespace Quorrel
