// A sprite atlas (Textures/<name>.json) as the image components look their sprites up: a bad
// atlas is logged once and gives no sprites, never an exception; a read one names each sprite
// it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/res/Resources.h"
#include "tests/fuzz/support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = fuzzing::world();
    fuzzing::writeBytes(fuzzing::scratch() / "resources" / "Textures" / "FuzzAtlas.json",
                        std::string_view(reinterpret_cast<const char*>(data), size));
    auto& resources = world.engine().resources();
    resources.clearCache();
    const auto atlas = resources.atlas("FuzzAtlas");
    if (!atlas) {
        if (resources.sprite("FuzzAtlas/any")) fuzzing::fail("a refused atlas gave a sprite");
        return 0;
    }
    for (const auto& [name, sprite] : atlas->sprites) {
        if (sprite.name != name) fuzzing::fail("a sprite under another name");
        if (resources.sprite("FuzzAtlas/" + name) != &sprite) fuzzing::fail("a sprite not found by its name");
    }
    return 0;
}
