#include "engine/sdl/SdlMixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
int mixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

SdlMixerAudio::SdlMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no audio: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("no audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    opened = true;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!opened) return;
    Mix_HaltChannel(-1);
    for (auto& [file, c] : chunks)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::chunk(const std::filesystem::path& file) {
    auto it = chunks.find(file.string());
    if (it != chunks.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) Log::warning("cannot load the sound " + file.string() + ": " + Mix_GetError());
    chunks[file.string()] = c;
    return c;
}

int SdlMixerAudio::play(const std::filesystem::path& clipFile, bool loop, float volume) {
    if (!opened) return -1;
    Mix_Chunk* c = chunk(clipFile);
    if (!c) return -1;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return -1;
    Mix_Volume(channel, mixVolume(volume));
    return channel;
}

void SdlMixerAudio::stop(int channel) {
    if (opened && channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerAudio::stopAll() {
    if (opened) Mix_HaltChannel(-1);
}

void SdlMixerAudio::setVolume(int channel, float volume) {
    if (opened && channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

bool SdlMixerAudio::isPlaying(int channel) const {
    return opened && channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace engine
