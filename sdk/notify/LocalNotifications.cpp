/*
 * Holds the current notification service and the recorder that fills the slot by default. The
 * recorder keeps one entry per notification id and one per channel id in memory. Scheduling and
 * cancelling change the list first and then call writeFile(), which mirrors the whole list to disk
 * when the setting, a platform and a data folder are all there.
 */
#include "sdk/notify/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Platform.h"

namespace sdk {
namespace {

std::shared_ptr<LocalNotifications>& slot() {
    static std::shared_ptr<LocalNotifications> service = std::make_shared<NotificationRecorder>();
    return service;
}

}  // namespace

std::string LocalFireTime::text() const {
    char buf[48];
    // Zero padding keeps the fields at fixed width: month 3 prints as "03". Text too long for the
    // buffer is cut to 47 characters.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

LocalNotifications& LocalNotifications::current() {
    return *slot();
}

void LocalNotifications::setCurrent(std::shared_ptr<LocalNotifications> service) {
    slot() = service ? std::move(service) : std::make_shared<NotificationRecorder>();
}

std::shared_ptr<NotificationRecorder> NotificationRecorder::install() {
    auto recorder = std::make_shared<NotificationRecorder>();
    setCurrent(recorder);
    return recorder;
}

void NotificationRecorder::registerChannel(const NotificationChannel& channel) {
    // A channel registered again under the same id is overwritten where it stands, so the order of
    // first registration stays.
    auto same =
        std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (same != channels.end())
        *same = channel;
    else
        channels.push_back(channel);
}

void NotificationRecorder::schedule(const ScheduledNotification& notification) {
    // The old entry goes and the new one is appended, so rescheduling moves an id to the end: 1,
    // 2, 3 becomes 2, 3, 1 after scheduling 1 again.
    std::erase_if(list, [&](const auto& n) { return n.id == notification.id; });
    list.push_back(notification);
    engine::Log::info("Notification scheduled " + std::to_string(notification.id) + " at " +
                      notification.fireTime.text() + " on " + notification.channel + ": " +
                      notification.text);
    writeFile();
}

void NotificationRecorder::cancelAll() {
    // Counts calls, so cancelling an empty list counts too.
    ++cancelCount;
    engine::Log::info("Notifications cancelled: " + std::to_string(list.size()));
    list.clear();
    writeFile();
}

void NotificationRecorder::clearShown() {
    // The pending list stays as it is; only the log shows this call.
    engine::Log::info("Shown notifications cleared");
}

void NotificationRecorder::writeFile() const {
    if (!engine::Settings::getBool("notify.recordFile", false)) return;
    if (!engine::hasCurrentPlatform()) return;
    const auto folder = engine::currentPlatform().dataFolder();
    if (folder.empty()) return;
    const auto path = folder / "notifications.jsonl";
    // Truncating makes the file match the list exactly. After cancelAll() it is left empty, not
    // deleted.
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        engine::Log::warning("NotificationRecorder: cannot write " + path.string());
        return;
    }
    for (const auto& n : list) {
        const nlohmann::json line = {{"id", n.id},
                                     {"title", n.title},
                                     {"text", n.text},
                                     {"smallIcon", n.smallIcon},
                                     {"largeIcon", n.largeIcon},
                                     {"fireTime", n.fireTime.text()},
                                     {"channel", n.channel}};
        out << line.dump() << '\n';
    }
}

}  // namespace sdk
