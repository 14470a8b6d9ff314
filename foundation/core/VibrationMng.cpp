/*
 * Forwards haptic requests to the device service and logs each effect it plays. The service is
 * looked up through sdk::Haptics::current() on every call, so this class keeps no state of its
 * own.
 */
#include "foundation/core/VibrationMng.h"

#include "engine/core/Log.h"
#include "foundation/data/DataMng.h"
#include "sdk/device/Haptics.h"

namespace Vastrel {

VibrationMng& VibrationMng::Instance() {
    static VibrationMng instance;
    return instance;
}

void VibrationMng::VibrateTiny() {
    // Read on every call, so a changed switch counts from the next touch; when off, nothing is
    // logged either.
    if (!Quorrel::DataMng::Instance().SettingData.Vibrate) return;
    sdk::Haptics::current().playConstant(1.0f, 0.0f, 0.02f);
    engine::Log::info("VIBRATE PlayConstant(1f, 0.0f, 0.02f)");
}

void VibrationMng::VibrateEmphasis(int count) {
    // A count of 20 gives amplitude 0.1.
    sdk::Haptics::current().playEmphasis(0.005f * static_cast<float>(count), 0.0f);
    engine::Log::info("VIBRATE PlayEmphasis: " + std::to_string(count));
}

void VibrationMng::Init() {
    sdk::Haptics::current().initialize();
}

void VibrationMng::Release() {
    sdk::Haptics::current().release();
}

void VibrationMng::LogCapabilities() {
    engine::Log::info("VIBRATE " + sdk::Haptics::current().capabilities());
}

}  // namespace Vastrel
