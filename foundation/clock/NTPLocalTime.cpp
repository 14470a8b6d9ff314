#include "foundation/clock/NTPLocalTime.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/clock/SystemUptime.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/data/StorageHelp.h"

namespace Vastrel {

ENGINE_COMPONENT(NTPLocalTime);

NTPLocalTime* NTPLocalTime::Instance() {
    if (NTPLocalTime* clock = instance.tryGet()) return clock;
    engine::Node* node = engine::Node::create("NTPLocalTimeSingleton");
    engine::SceneManager::current().dontDestroyOnLoad(node);
    return node->add<NTPLocalTime>();
}

void NTPLocalTime::awake() {
    instance = this;
    SessionStart();
}

void NTPLocalTime::onApplicationFocus(bool focused) {
    // A desktop window pauses only when minimised: a player can switch to another window, set
    // the clock and come back. Focus bounds a session as a pause does.
    onApplicationPause(!focused);
}

void NTPLocalTime::onApplicationPause(bool paused) {
    if (paused)
        SessionEnd();
    else
        SessionStart();
}

void NTPLocalTime::onApplicationQuit() {
    SessionEnd();
}

DateTime NTPLocalTime::Now() const {
    // Moved as an instant, then read in the zone once: the clock is asked several times a frame.
    return UtcNow().ToLocalTime();
}

DateTime NTPLocalTime::UtcNow() const {
    // The loaded record is checked, but an offset from any other source must not stop a frame:
    // the result saturates at the ends of the representable range.
    const DateTime device = DateTimeUtil::DeviceUtcNow();
    const int64_t seconds = std::clamp<int64_t>(timeOffset, -DateTime::MaxTicks / TimeSpan::TicksPerSecond,
                                                DateTime::MaxTicks / TimeSpan::TicksPerSecond);
    const int64_t ticks =
        std::clamp<int64_t>(device.Ticks() - seconds * TimeSpan::TicksPerSecond, 0, DateTime::MaxTicks);
    return DateTime(ticks, DateTimeKind::Utc);
}

engine::Task<void> NTPLocalTime::UpdateTimeOffsetFromNTP() {
    return UpdateFromServer(engine::Ref<NTPLocalTime>(this));
}

engine::Task<void> NTPLocalTime::UpdateFromServer(engine::Ref<NTPLocalTime> clock) {
    auto query = AsyncHelp::GetTimestamp();
    const long long ntp = co_await query;
    // A restart during the query destroyed this clock; its successor asks again.
    NTPLocalTime* self = clock.tryGet();
    if (ntp == 0 || !self) co_return;
    self->UpdateOffset(ntp);
    self->timeOffset = self->getOffset();
}

void NTPLocalTime::SessionStart() {
    const int64_t uptime = getUptime();
    if (uptime == -1) {
        timeOffset = 0;
        return;
    }
    Data::StorageHelp::Load(data);
    const int64_t now = getTimestamp();
    if (data.LastTimestamp == 0) data.LastTimestamp = now;
    if (data.LastUptime == 0) data.LastUptime = uptime;
    if (uptime - data.LastUptime < 0) UpdateOffset(now);
    timeOffset = getOffset();
}

void NTPLocalTime::SessionEnd() {
    const int64_t uptime = getUptime();
    if (uptime == -1) return;
    const int64_t now = getTimestamp();
    const int64_t offset = getOffset();
    data.LastTimestamp = now;
    data.LastUptime = uptime;
    data.LastOffset = offset;
    data.Save();
}

void NTPLocalTime::UpdateOffset(int64_t ntpTimestamp) {
    const int64_t now = getTimestamp();
    data.LastTimestamp = now;
    data.LastUptime = getUptime();
    data.LastOffset = now - ntpTimestamp;
}

int64_t NTPLocalTime::getOffset() const {
    // A reference that overflows the sum cannot be true: the device clock is trusted instead.
    int64_t sinceBoot = 0, moved = 0, offset = 0;
    if (__builtin_sub_overflow(getUptime(), data.LastUptime, &sinceBoot) || sinceBoot < 0) return 0;
    if (__builtin_sub_overflow(getTimestamp(), data.LastTimestamp, &moved) ||
        __builtin_sub_overflow(moved, sinceBoot, &moved) ||
        __builtin_add_overflow(moved, data.LastOffset, &offset))
        return 0;
    return offset;
}

int64_t NTPLocalTime::getTimestamp() {
    return DateTimeUtil::GetTimeStamp(DateTimeUtil::DeviceUtcNow()) / 1000;
}

int64_t NTPLocalTime::getUptime() {
    return SystemUptime::GetSysUptime();
}

}  // namespace Vastrel
