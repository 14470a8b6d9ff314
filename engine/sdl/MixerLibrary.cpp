/*
 * Opens SDL_mixer's shared object at run time and fills a table of function pointers from it.
 * Whichever public function is called first triggers the load, and its outcome is kept in a
 * function-local static, so a failed load is not tried again. The table is handed out only when
 * all its symbols were found.
 */
#include "engine/sdl/MixerLibrary.h"

#include <SDL2/SDL_loadso.h>

namespace engine {
namespace {

/// The soname of Debian's libsdl2-mixer-2.0-0.
constexpr const char* mixerSoname = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    MixerLibrary library;
    bool ok = false;
    std::string error;
};

template <typename Fn>
void resolve(void* handle, const char* name, Fn& out, std::string& error) {
    out = reinterpret_cast<Fn>(SDL_LoadFunction(handle, name));
    // Only the first missing symbol is recorded. The error text doubles as the success flag, since
    // load() sets ok from its being empty.
    if (!out && error.empty()) error = std::string(mixerSoname) + " has no " + name;
}

Loaded load() {
    Loaded l;
    // Kept loaded for the life of the process, as a linked library would be.
    void* handle = SDL_LoadObject(mixerSoname);
    if (!handle) {
        // The error is copied into the result at once, because a later SDL call may replace SDL's
        // own text.
        l.error = std::string("cannot load ") + mixerSoname + ": " + SDL_GetError();
        return l;
    }
    MixerLibrary& m = l.library;
    resolve(handle, "Mix_Init", m.Init, l.error);
    resolve(handle, "Mix_Quit", m.Quit, l.error);
    resolve(handle, "Mix_OpenAudio", m.OpenAudio, l.error);
    resolve(handle, "Mix_CloseAudio", m.CloseAudio, l.error);
    resolve(handle, "Mix_AllocateChannels", m.AllocateChannels, l.error);
    resolve(handle, "Mix_LoadWAV", m.LoadWAV, l.error);
    resolve(handle, "Mix_FreeChunk", m.FreeChunk, l.error);
    resolve(handle, "Mix_PlayChannel", m.PlayChannel, l.error);
    resolve(handle, "Mix_HaltChannel", m.HaltChannel, l.error);
    resolve(handle, "Mix_Volume", m.Volume, l.error);
    resolve(handle, "Mix_Playing", m.Playing, l.error);
    resolve(handle, "Mix_Pause", m.Pause, l.error);
    resolve(handle, "Mix_Resume", m.Resume, l.error);
    l.ok = l.error.empty();
    return l;
}

const Loaded& loaded() {
    static const Loaded l = load();
    return l;
}

}  // namespace

const MixerLibrary* MixerLibrary::get() {
    const Loaded& l = loaded();
    return l.ok ? &l.library : nullptr;
}

const std::string& MixerLibrary::loadError() {
    return loaded().error;
}

}  // namespace engine
