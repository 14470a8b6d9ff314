/*
 * Receives a board's callbacks for the development player: it gives the time, keeps how the level
 * ended and passes sounds on.
 */
#include "tools/BoardPlayHost.h"

#include "engine/core/Log.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/core/AudioMng.h"

namespace Quorrel {

int64_t BoardPlayHost::NowMs() const {
    // Ticks are 100 nanoseconds, so 10,000 make one millisecond.
    return Vastrel::DateTimeUtil::Now().Ticks() / 10'000;
}

void BoardPlayHost::Finish(float delay) {
    engine::Log::info("board play: won, settled after " + std::to_string(delay) + " s");
    // The first ending stands; a later call does not overwrite it.
    if (ending.empty()) ending = "won";
}

void BoardPlayHost::OpenOutOfSpace() {
    if (ending.empty()) ending = "tray full";
}

void BoardPlayHost::PlaySound(const std::string& name) {
    if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound(name, 0.02f);
}

}  // namespace Quorrel
