/*
 * Plays sound files on SDL_mixer channels through the run-time function table. The constructor
 * opens the device and sets opened only when every required step worked; the other methods test
 * that flag before touching the table. Loaded chunks are cached by path and freed in the
 * destructor.
 */
#include "engine/sdl/SdlMixerAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/sdl/MixerLibrary.h"

namespace engine {
namespace {
// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 90.1 and so 90. Input
// outside 0..1 is clamped first.
int mixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

SdlMixerAudio::SdlMixerAudio() {
    const MixerLibrary* m = MixerLibrary::get();
    if (!m) {
        Log::warning("no audio: " + MixerLibrary::loadError());
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no audio: ") + SDL_GetError());
        return;
    }
    m->Init(MIX_INIT_OGG);
    if (m->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the loaded table.
        Log::warning(std::string("no audio device: ") + Mix_GetError());
        m->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m->AllocateChannels(16);
    mix = m;
    opened = true;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!opened) return;
    // Playback stops before the chunks are freed, and they are freed while the mixer is still
    // open.
    mix->HaltChannel(-1);
    for (auto& [file, c] : chunks)
        if (c) mix->FreeChunk(c);
    mix->CloseAudio();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::chunk(const std::filesystem::path& file) {
    auto it = chunks.find(file.string());
    if (it != chunks.end()) return it->second;
    Mix_Chunk* c = mix->LoadWAV(file.c_str());
    if (!c) Log::warning("cannot load the sound " + file.string() + ": " + Mix_GetError());
    // A failed load is stored as null, so the file is neither read nor reported again.
    chunks[file.string()] = c;
    return c;
}

int SdlMixerAudio::play(const std::filesystem::path& clipFile, bool loop, float volume) {
    if (!opened) return -1;
    Mix_Chunk* c = chunk(clipFile);
    if (!c) return -1;
    // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0 plays
    // once.
    const int channel = mix->PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return -1;
    // The volume can only be set now, because the channel is not known until playback starts.
    mix->Volume(channel, mixVolume(volume));
    return channel;
}

void SdlMixerAudio::stop(int channel) {
    if (opened && channel >= 0) mix->HaltChannel(channel);
}

void SdlMixerAudio::stopAll() {
    if (opened) mix->HaltChannel(-1);
}

void SdlMixerAudio::setVolume(int channel, float volume) {
    if (opened && channel >= 0) mix->Volume(channel, mixVolume(volume));
}

void SdlMixerAudio::pause(int channel) {
    if (opened && channel >= 0) mix->Pause(channel);
}

void SdlMixerAudio::resume(int channel) {
    if (opened && channel >= 0) mix->Resume(channel);
}

bool SdlMixerAudio::isPlaying(int channel) const {
    return opened && channel >= 0 && mix->Playing(channel) != 0;
}

}  // namespace engine
