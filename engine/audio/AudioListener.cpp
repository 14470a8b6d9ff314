/*
 * Keeps one shared count of enabled audio listeners and warns when enabling another takes it above
 * one. The counted flag keeps repeated calls, or destruction while still enabled, from upsetting
 * the count.
 */
#include "engine/audio/AudioListener.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

ENGINE_COMPONENT(AudioListener);

namespace {
int g_listeners = 0;
}

AudioListener::~AudioListener() {
    if (counted) --g_listeners;
}

int AudioListener::count() {
    return g_listeners;
}

void AudioListener::onEnable() {
    if (counted) return;
    counted = true;
    if (++g_listeners > 1)
        Log::warning("There are " + std::to_string(g_listeners) + " audio listeners; keep exactly one.");
}

void AudioListener::onDisable() {
    if (!counted) return;
    counted = false;
    --g_listeners;
}

}  // namespace engine
