// Feeds bytes to the size reader of the level check's reference pictures: any size it gives is
// a real one, read from inside the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/LevelScreenFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto picture =
        Quorrel::LevelScreenFiles::PictureSizeOf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (picture && (picture->x < 1 || picture->y < 1)) __builtin_trap();
    return 0;
}
