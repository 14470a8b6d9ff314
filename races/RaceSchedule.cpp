/*
 * Compares race windows to answer which race keeps the slot, and copies a saved later window over
 * the current one once that has ended. In the Holds functions the checks run in order and the
 * first match decides. The Move functions change only the data passed in.
 */
#include "races/RaceSchedule.h"

#include "races/RedUzavData.h"
#include "races/VadEridData.h"

namespace Quorrel {

using Vastrel::DateTime;
using Vastrel::TimeSpan;

namespace {

const TimeSpan kSlack{TimeSpan::TicksPerSecond};

// Leaving out the end means two back-to-back windows never both cover the instant where they meet.
bool HalfOpen(const RaceWindow& w, const DateTime& at) {
    return w.start <= at && at < w.end;
}

}  // namespace

// Differences rather than shifted instants: an unset window sits at the smallest date-time,
// which cannot move a second earlier.
bool RaceSchedule::Inside(const RaceWindow& inner, const RaceWindow& outer) {
    // An inner start of 09:59:59 against an outer start of 10:00:00 still passes; 09:59:58 does
    // not.
    return (inner.start - outer.start).Ticks >= -kSlack.Ticks &&
           (inner.end - outer.end).Ticks <= kSlack.Ticks;
}

bool RaceSchedule::Covers(const RaceWindow& window, const DateTime& at) {
    return window.start <= at && at <= window.end;
}

bool RaceSchedule::HoldsAfterFetch(const RaceWindow& s, const RaceWindow& k, const DateTime& activeTime,
                                   const RaceWindow& joinedRound, const DateTime& now, bool toSettle) {
    if (Inside(s, k) && !Covers(k, activeTime)) return false;
    if (Inside(joinedRound, k)) return false;
    if (!toSettle && now > k.end && Covers(s, now)) return false;
    return true;
}

std::optional<bool> RaceSchedule::HoldsAfterMove(const RaceWindow& k, const RaceWindow& s,
                                                 const DateTime& now, bool redUzavWanted) {
    const bool inK = HalfOpen(k, now);
    const bool inS = HalfOpen(s, now);
    // When both windows are running, the caller's wish decides.
    if (inK && inS) return !redUzavWanted;
    if (inK && s.start >= k.end) return true;
    if (inS) return false;
    return std::nullopt;
}

bool RaceSchedule::HoldsOnRefresh(const RaceWindow& s, const RaceWindow& k, const DateTime& activeTime,
                                  bool holds) {
    if (Inside(s, k) && !Covers(k, activeTime)) return false;
    // With k ending at 12:00:00, an s starting at 12:00:00 gives false, while one starting at
    // 11:59:59 leaves the answer to holds.
    if ((s.start - k.end).Ticks > -kSlack.Ticks) return false;
    return holds;
}

void RaceSchedule::MoveVadErid(VadEridData& d, const DateTime& now) {
    if (!(now > d.endTime)) return;
    d.startTime = d.nStartTime;
    d.endTime = d.nEndTime;
    d.nextTimes = d.nextTimes2;
}

void RaceSchedule::MoveRedUzav(RedUzavData& d, const DateTime& now) {
    if (!(now > d.endTime)) return;
    // If the current window ends at 10:00 and the next at 11:00, a call at 10:30 takes the next
    // window and one at 11:30 skips to the round window.
    if (now > d.nEndTime) {
        d.startTime = d.nRoundStartTime;
        d.endTime = d.nRoundEndTime;
        d.nextTimes = d.nextRoundTimes;
        return;
    }
    d.startTime = d.nStartTime;
    d.endTime = d.nEndTime;
    d.nextTimes = d.nextTimes2;
    d.nRoundStartTime = d.nStartTime;
    d.nRoundEndTime = d.nEndTime;
    d.nextRoundTimes = d.nextTimes2;
}

}  // namespace Quorrel
