/*
 * Extends and tests the double-score window; both methods compare DoubleScoreTime with the clock,
 * so no timer has to end it.
 */
#include "foundation/data/OtherData.h"

#include <algorithm>

#include "foundation/clock/DateTimeUtil.h"

namespace Quorrel {

void OtherData::addDoubleScore(int minutes) {
    const DateTime now = Vastrel::DateTimeUtil::Now();
    DoubleScoreTime = std::max(now, DoubleScoreTime).AddMinutes(minutes);
    Save();
}

bool OtherData::isDoubleScore() const {
    return Vastrel::DateTimeUtil::Now() < DoubleScoreTime;
}

}  // namespace Quorrel
