/*
 * Builds a sequence of group numbers by repeatedly taking the heaviest free slot of a weight
 * table. Gen picks, records and checks the window until the last group has come up twelve times.
 * hasFindIdxes is relative to curFirstCardGroupId, so the two must move together, and another run
 * needs a new object.
 */
#include "tools/GenCardGroupOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace Quorrel {

namespace {

constexpr double kRow0[GenCardGroupOrder::ColNum] = {130.5527548, 55.52243594, 35.25877319,
                                                     25.83129373, 20.3816537,  16.83084295,
                                                     14.33368524, 12.48178793, 11.05366574};

// The table holds its weights to ten significant digits.
double tenDigits(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9e", v);
    return std::strtod(buf, nullptr);
}

bool has(const std::vector<int32_t>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

GenCardGroupOrder::GenCardGroupOrder() {
    CardValues.reserve(ColNum * RowNum);
    // Weights fall as 1 / (r + 1) down a column: column 0 runs 130.55, 65.28, 43.52.
    for (int r = 0; r < RowNum; ++r)
        for (double w : kRow0) CardValues.push_back(r == 0 ? w : tenDigits(w / (r + 1)));
}

std::vector<int32_t> GenCardGroupOrder::Gen() {
    if (MaxCardGroupId < 1) throw std::invalid_argument("a card group run needs a last group of 1 or more");
    do {
        const int idx = FindBiggestIdx(CalcSameTimeColCount());
        hasFindIdxes.push_back(idx);
        cardGroupSeq.push_back(CalcCardGroupId(idx));
        if (IsCollect1Col()) {
            MoveForward();
            ++curFirstCardGroupId;
        }
    } while (!IsFinish());
    return cardGroupSeq;
}

// 3 columns at first group 1, 9 from first group 7 on.
int GenCardGroupOrder::CalcSameTimeColCount() const {
    return std::min(curFirstCardGroupId + StartSameTimeCount - 1, ColNum);
}

// The first picks weigh 130.55, 65.28, 55.52, 43.52 and 35.26, which gives groups 1, 1, 2, 1, 3.
// Equal weights keep the lower index.
int GenCardGroupOrder::FindBiggestIdx(int colNum) const {
    int best = -1;
    double bestValue = std::numeric_limits<double>::lowest();
    for (int i = 0; i < ColNum * RowNum; ++i) {
        if (i % ColNum >= colNum || has(hasFindIdxes, i)) continue;
        if (CardValues[size_t(i)] > bestValue) {
            bestValue = CardValues[size_t(i)];
            best = i;
        }
    }
    return best;
}

int GenCardGroupOrder::CalcCardGroupId(int idx) const {
    return curFirstCardGroupId + idx % ColNum;
}

bool GenCardGroupOrder::IsCollect1Col() const {
    for (int r = 0; r < RowNum; ++r)
        if (!has(hasFindIdxes, r * ColNum)) return false;
    return true;
}

void GenCardGroupOrder::MoveForward() {
    // Column 0 must go before the decrement: 10 becomes 9 within row 1, but a remaining 9 would
    // become 8, in row 0.
    std::erase_if(hasFindIdxes, [](int32_t i) { return i % ColNum == 0; });
    for (auto& i : hasFindIdxes) --i;
}

bool GenCardGroupOrder::IsFinish() const {
    return std::count(cardGroupSeq.begin(), cardGroupSeq.end(), MaxCardGroupId) == RowNum;
}

}  // namespace Quorrel
