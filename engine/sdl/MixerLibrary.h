#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

/// SDL_mixer's entry points, loaded when the window opens its sound rather than at program
/// start: the mixer and its codecs are a dozen libraries that a headless run never needs.
struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;

    /// The library, loaded once on the first call; nullptr when it cannot be loaded, with the
    /// reason in loadError(). Call from the main thread.
    static const MixerLibrary* get();
    /// Why the library cannot be used ("" when it can); loads it as get() does.
    static const std::string& loadError();
};

}  // namespace engine
