/*
 * Holds the process-wide service for the game's reminders, with a recorder in the slot at first
 * and again whenever setCurrent receives null.
 */
#include "sdk/notify/Notifications.h"

namespace sdk {
namespace {

std::shared_ptr<Notifications>& slot() {
    static std::shared_ptr<Notifications> service = std::make_shared<NotificationRecorder>();
    return service;
}

}  // namespace

Notifications& Notifications::current() {
    return *slot();
}

void Notifications::setCurrent(std::shared_ptr<Notifications> service) {
    slot() = service ? std::move(service) : std::make_shared<NotificationRecorder>();
}

std::shared_ptr<NotificationRecorder> NotificationRecorder::install() {
    auto recorder = std::make_shared<NotificationRecorder>();
    // The slot and the caller share this recorder, so the caller can read its calls later.
    setCurrent(recorder);
    return recorder;
}

}  // namespace sdk
