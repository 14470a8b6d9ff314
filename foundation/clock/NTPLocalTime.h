#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "foundation/clock/DateTime.h"
#include "foundation/clock/NTPLocalTimeData.h"

namespace Vastrel {

/// Keeps the trusted time: the device clock minus an offset learnt from the time server and
/// carried across pauses, quits and restarts with the device uptime, which the user cannot
/// change. Lives on the kept-alive object "NTPLocalTimeSingleton".
class NTPLocalTime : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(NTPLocalTime)

    /// The one clock; made on first use (or after a restart destroyed it), which starts a session.
    static NTPLocalTime* Instance();

    void awake() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    /// Device local (UTC) time minus the offset, in exact whole seconds.
    DateTime Now() const;
    DateTime UtcNow() const;

    /// Asks the time server once; a non-zero answer becomes the reference. Not awaited by the
    /// start sequence; the record is saved at the next session end.
    engine::Task<void> UpdateTimeOffsetFromNTP();

    /// At creation and at each return from a pause: the offset from the saved reference.
    void SessionStart();
    /// At a pause and at quit: the current reference is saved.
    void SessionEnd();
    /// The server's time becomes the reference.
    void UpdateOffset(int64_t ntpTimestamp);
    /// The offset now: what the device clock moved beyond the uptime since the reference, added
    /// to the reference's offset; 0 after a reboot.
    int64_t getOffset() const;

    /// D: the device clock in Unix seconds.
    static int64_t getTimestamp();
    /// U: the device uptime in seconds, -1 when unknown.
    static int64_t getUptime();

    /// Seconds; positive when the device clock runs ahead of true time.
    int64_t timeOffset = 0;
    NTPLocalTimeData data;

  private:
    static engine::Task<void> UpdateFromServer(engine::Ref<NTPLocalTime> clock);
    static inline engine::Ref<NTPLocalTime> instance;
};

}  // namespace Vastrel
