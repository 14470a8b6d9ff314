/*
 * Walks a PNG file chunk by chunk from the signature to IEND and collects the size and the frame
 * count on the way. Pixel data is not unpacked and checksums are not compared; a file that breaks
 * a rule ends the walk with a reason through refuse. Bytes after IEND are ignored.
 */
#include "online/CreativeImage.h"

#include <cstdint>

namespace Quorrel {
namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

// Needs four readable bytes from `at` on. The step through uint8_t keeps bytes above 0x7F from
// being sign-extended where char is signed.
uint32_t bigEndian(std::string_view bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}

std::optional<CreativeImage> refuse(std::string* problem, const char* why) {
    if (problem) *problem = why;
    return std::nullopt;
}

/// The value of a "frames" text chunk: 1 to 32 in decimal digits, or 0 when it is anything else.
int framesOf(std::string_view value) {
    // Two digits at most keep the sum far from overflow; "08" reads as 8, while "33" and "+4" give
    // 0.
    if (value.empty() || value.size() > 2) return 0;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= CreativeImage::MaxFrames ? n : 0;
}

}  // namespace

std::optional<CreativeImage> CreativeImage::Check(std::string_view bytes, std::string* problem) {
    if (bytes.size() > MaxBytes) return refuse(problem, "the file is larger than 2 MiB");
    if (bytes.substr(0, kSignature.size()) != kSignature) return refuse(problem, "no PNG signature");
    CreativeImage image;
    bool sawHeader = false, sawData = false;
    size_t at = kSignature.size();
    while (true) {
        // Twelve bytes are the smallest chunk: length, type and checksum of four each. Since `at`
        // never passes the end, the subtraction cannot wrap, and comparing length with what
        // remains avoids an overflowing sum.
        if (bytes.size() - at < 12) return refuse(problem, "a chunk is cut off");
        const uint32_t length = bigEndian(bytes, at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (length > bytes.size() - at - 12) return refuse(problem, "a chunk is cut off");
        const std::string_view data = bytes.substr(at + 8, length);
        if (!sawHeader) {
            if (type != "IHDR" || length != 13) return refuse(problem, "the first chunk is no image header");
            const uint32_t w = bigEndian(data, 0), h = bigEndian(data, 4);
            if (w == 0 || h == 0 || w > MaxWidth || h > MaxHeight)
                return refuse(problem, "the image is too large");
            image.width = static_cast<int>(w);
            image.height = static_cast<int>(h);
            sawHeader = true;
        } else if (type == "tEXt") {
            const size_t zero = data.find('\0');
            if (zero != std::string_view::npos && data.substr(0, zero) == "frames") {
                // A later "frames" chunk replaces the value of an earlier one.
                image.frames = framesOf(data.substr(zero + 1));
                if (image.frames == 0) return refuse(problem, "the frame count is not 1 to 32");
            }
        } else if (type == "IDAT") {
            sawData = true;
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    if (!sawData) return refuse(problem, "no image data");
    // The count is at least 1 here, so the division is defined. A width of 512 with 8 frames gives
    // 64 each; 500 leaves 4 over and is refused.
    if (image.width % image.frames != 0) return refuse(problem, "the frames are not of equal width");
    return image;
}

}  // namespace Quorrel
