/*
 * Holds the one installed audio backend, created as a recorder on first use, and hands out channel
 * numbers from an atomic counter that starts at 1.
 */
#include "engine/audio/AudioBackend.h"

#include <atomic>

#include "engine/audio/AudioRecorder.h"

namespace engine {
namespace {

std::shared_ptr<AudioBackend>& installed() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<AudioRecorder>();
    return backend;
}

}  // namespace

AudioBackend& AudioBackend::current() {
    return *installed();
}

void AudioBackend::setCurrent(std::shared_ptr<AudioBackend> backend) {
    installed() = backend ? std::move(backend) : std::make_shared<AudioRecorder>();
}

int AudioBackend::newChannel() {
    static std::atomic<int> next{1};
    return next++;
}

}  // namespace engine
