// Feeds bytes to the creative file check that runs before any image decoder: whatever it
// accepts must fit the bounds it promises.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "online/CreativeImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Quorrel::CreativeImage;
    const auto image = CreativeImage::Check(std::string_view(reinterpret_cast<const char*>(data), size));
    if (image && (image->width < 1 || image->width > CreativeImage::MaxWidth || image->height < 1 ||
                  image->height > CreativeImage::MaxHeight || image->frames < 1 ||
                  image->frames > CreativeImage::MaxFrames || image->width % image->frames != 0))
        __builtin_trap();
    return 0;
}
