#include "sdk/tracking/TrackingPrompt.h"

namespace sdk {
namespace {

std::shared_ptr<TrackingPrompt>& slot() {
    static std::shared_ptr<TrackingPrompt> prompt = std::make_shared<TrackingPromptRecorder>();
    return prompt;
}

}  // namespace

TrackingPrompt& TrackingPrompt::current() {
    return *slot();
}

void TrackingPrompt::setCurrent(std::shared_ptr<TrackingPrompt> prompt) {
    slot() = prompt ? std::move(prompt) : std::make_shared<TrackingPromptRecorder>();
}

std::shared_ptr<TrackingPromptRecorder> TrackingPromptRecorder::install() {
    auto recorder = std::make_shared<TrackingPromptRecorder>();
    setCurrent(recorder);
    return recorder;
}

}  // namespace sdk
