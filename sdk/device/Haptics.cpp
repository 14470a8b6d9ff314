/*
 * Gives access to the current haptics service and, by default, records each effect and each
 * release or initialize in two separate logs.
 */
#include "sdk/device/Haptics.h"

namespace sdk {
namespace {
std::shared_ptr<Haptics>& slot() {
    static std::shared_ptr<Haptics> h = std::make_shared<HapticsRecorder>();
    return h;
}
}  // namespace

Haptics& Haptics::current() {
    return *slot();
}

void Haptics::setCurrent(std::shared_ptr<Haptics> haptics) {
    slot() = haptics ? std::move(haptics) : std::make_shared<HapticsRecorder>();
}

void HapticsRecorder::playConstant(float amplitude, float frequency, float durationSeconds) {
    played.push_back({"constant", amplitude, frequency, durationSeconds});
}

void HapticsRecorder::playEmphasis(float amplitude, float frequency) {
    // An emphasis has no length of its own, so its duration is recorded as 0.
    played.push_back({"emphasis", amplitude, frequency, 0});
}

void HapticsRecorder::release() {
    lifecycle.push_back("release");
    // The flag only reports the state: effects played while released are still recorded.
    released = true;
}

void HapticsRecorder::initialize() {
    lifecycle.push_back("initialize");
    released = false;
}

}  // namespace sdk
