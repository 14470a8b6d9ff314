// A sound as the audio sources ask for it by path: the first byte picks a WAV file, a descriptor
// alone, or a descriptor beside an Ogg file, and the rest is that file's bytes. A bad file is a
// logged refusal or a clip without a length, never an exception, and a length is a number of
// seconds from 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/res/Resources.h"
#include "tests/fuzz/support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = fuzzing::world();
    const fuzzing::Choice input = fuzzing::choose(data, size);
    const auto audio = fuzzing::scratch() / "resources" / "Audio";
    std::error_code ec;
    for (const char* name : {"FuzzSound.wav", "FuzzSound.ogg", "FuzzSound.json"})
        std::filesystem::remove(audio / name, ec);
    switch (input.among(3)) {
        case 0:
            fuzzing::writeBytes(audio / "FuzzSound.wav", input.rest);
            break;
        case 1:
            fuzzing::writeBytes(audio / "FuzzSound.json", input.rest);
            break;
        default:
            fuzzing::writeBytes(audio / "FuzzSound.ogg", "OggS");
            fuzzing::writeBytes(audio / "FuzzSound.json", input.rest);
            break;
    }
    const std::shared_ptr<const engine::AudioClip> clip =
        world.engine().resources().audioClip("Audio/FuzzSound");
    if (clip && !(clip->length >= 0 && std::isfinite(clip->length)))
        fuzzing::fail("a clip length that is no duration");
    return 0;
}
