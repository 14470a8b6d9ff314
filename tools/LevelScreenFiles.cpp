/*
 * Finds where the screenshot of a level is stored and reads a picture's pixel size straight from
 * its PNG or JPEG header, without decoding the image. An empty result stands for a file that
 * cannot be opened, an unknown format or a broken header.
 */
#include "tools/LevelScreenFiles.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include "engine/core/Settings.h"
#include "engine/platform/Platform.h"

namespace Quorrel {

namespace {

// An absolute setting is used as it is; a relative one is taken from the platform's data folder.
std::filesystem::path folder(std::string_view key, std::string_view fallback) {
    const std::filesystem::path setting = engine::Settings::getString(key, fallback);
    if (setting.is_absolute()) return setting;
    return engine::currentPlatform().dataFolder() / setting;
}

uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    // Bytes 1 and 2 give 258. The cast stops a signed char above 0x7F from filling the upper bits.
    // Callers check the bounds first.
    for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

std::optional<engine::Vec2> size(uint32_t width, uint32_t height) {
    if (width == 0 || height == 0) return std::nullopt;
    return engine::Vec2(static_cast<float>(width), static_cast<float>(height));
}

std::optional<engine::Vec2> pngSize(std::string_view bytes) {
    static constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature (8), the chunk length and type (4 each), and the width and
    // height (4 each).
    if (bytes.size() < 24 || bytes.compare(0, signature.size(), signature) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return size(bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4));
}

// The first start-of-frame segment holds the size; every segment before it says its length.
std::optional<engine::Vec2> jpegSize(std::string_view bytes) {
    if (bytes.size() < 4 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != 0xD8)
        return std::nullopt;
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        // A marker may be preceded by extra 0xFF fill bytes, so move on by one and look again.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const uint32_t length = bigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the frame range but are not frame headers.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            // JPEG stores the height before the width.
            return size(bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2));
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

// An id with a hyphen names one picture and ignores the step. Otherwise file numbers start at 1,
// so id "12" with step 0 gives "12_1.png".
std::filesystem::path LevelScreenFiles::PathFor(const std::string& lumettaId, int step) {
    if (lumettaId.empty()) return {};
    if (lumettaId.find('-') != std::string::npos)
        return folder("levelCheck.screenDcPath", "LevelScreensDC") / (lumettaId + ".png");
    return folder("levelCheck.screenPath", "LevelScreens") /
           (lumettaId + "_" + std::to_string(step + 1) + ".png");
}

bool LevelScreenFiles::IsPicture(std::string_view path) {
    return path.find(".jpg") != std::string_view::npos || path.find(".png") != std::string_view::npos;
}

std::optional<engine::Vec2> LevelScreenFiles::PictureSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return PictureSizeOf(bytes);
}

std::optional<engine::Vec2> LevelScreenFiles::PictureSizeOf(std::string_view bytes) {
    if (auto png = pngSize(bytes)) return png;
    return jpegSize(bytes);
}

}  // namespace Quorrel
