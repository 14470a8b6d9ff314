#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sdk {

/// A device-local wall-clock reading: the service fires at this reading in the device's zone.
struct LocalFireTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalFireTime&) const = default;
    /// "2026-12-28 12:30:00".
    std::string text() const;
};

/// The channel a notification posts on, with every feature the platform lets a channel switch.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDnd = false;
    std::vector<long long> vibrationPattern;
    int lockScreenVisibility = 0;

    bool operator==(const NotificationChannel&) const = default;
};

/// One notification to fire once at its time.
struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalFireTime fireTime;
    std::string channel;

    bool operator==(const ScheduledNotification&) const = default;
};

/// The platform's local notifications as the game calls them.
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    /// A second notification with the same id replaces the first.
    virtual void schedule(const ScheduledNotification& notification) = 0;
    /// Cancels every scheduled notification of the app.
    virtual void cancelAll() = 0;
    /// Removes the app's notifications already shown on the device.
    virtual void clearShown() = 0;
    virtual std::vector<ScheduledNotification> pending() const = 0;

    static LocalNotifications& current();
    /// Replaces the service; null puts a fresh recorder in its place.
    static void setCurrent(std::shared_ptr<LocalNotifications> service);
};

/// The desktop stand-in: posts nothing to the system. It keeps the pending list, logs each
/// change and, with "notify.recordFile" on, rewrites "notifications.jsonl" in the data folder
/// after each change so a person can see what would fire.
class NotificationRecorder : public LocalNotifications {
  public:
    /// Makes a fresh recorder the current service and hands it to the caller (tests).
    static std::shared_ptr<NotificationRecorder> install();

    void registerChannel(const NotificationChannel& channel) override;
    void schedule(const ScheduledNotification& notification) override;
    void cancelAll() override;
    void clearShown() override;
    std::vector<ScheduledNotification> pending() const override { return list; }

    std::vector<NotificationChannel> channels;
    int cancelCount = 0;

  private:
    void writeFile() const;

    std::vector<ScheduledNotification> list;
};

}  // namespace sdk
