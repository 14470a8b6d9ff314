/*
 * Holds the one current prompt in a function-local static and fills it on demand with the
 * simulation or the recorder.
 */
#include "sdk/tracking/TrackingPrompt.h"

#include "engine/core/Settings.h"
#include "sdk/tracking/TrackingSimulation.h"

namespace sdk {
namespace {

std::shared_ptr<TrackingPrompt>& slot() {
    static std::shared_ptr<TrackingPrompt> prompt;
    return prompt;
}

}  // namespace

TrackingPrompt& TrackingPrompt::current() {
    // Made on first use so a --settings file read at start decides it.
    if (!slot()) {
        // Read only while the slot is empty, so a later change of the setting waits until null is
        // set.
        if (engine::Settings::getBool("tracking.simulated", false))
            slot() = std::make_shared<TrackingSimulation>();
        else
            slot() = std::make_shared<TrackingPromptRecorder>();
    }
    return *slot();
}

void TrackingPrompt::setCurrent(std::shared_ptr<TrackingPrompt> prompt) {
    // Drops the slot's hold on the old prompt, so a reference taken from current() may dangle
    // afterwards.
    slot() = std::move(prompt);
}

std::shared_ptr<TrackingPromptRecorder> TrackingPromptRecorder::install() {
    auto recorder = std::make_shared<TrackingPromptRecorder>();
    setCurrent(recorder);
    return recorder;
}

}  // namespace sdk
