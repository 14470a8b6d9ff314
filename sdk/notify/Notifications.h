#pragma once

#include <memory>
#include <vector>

#include "engine/core/RecentLog.h"

namespace sdk {

/// The platform's local notifications as the game calls them.
class Notifications {
  public:
    virtual ~Notifications() = default;
    /// Cancels every scheduled reminder.
    virtual void cancelAll() = 0;
    /// Schedules the game's reminders.
    virtual void scheduleReminders() = 0;

    static Notifications& current();
    /// Replaces the service; null puts a fresh recorder in its place.
    static void setCurrent(std::shared_ptr<Notifications> service);
};

/// The desktop stand-in: schedules nothing and keeps the calls in order for tests to read.
class NotificationRecorder : public Notifications {
  public:
    enum class Call { CancelAll, ScheduleReminders };
    /// Makes a fresh recorder the current service and hands it to the caller (tests).
    static std::shared_ptr<NotificationRecorder> install();

    void cancelAll() override { calls.push_back(Call::CancelAll); }
    void scheduleReminders() override { calls.push_back(Call::ScheduleReminders); }

    engine::RecentLog<Call> calls;
};

}  // namespace sdk
