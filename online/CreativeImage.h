#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Quorrel {

/// A creative file as the promotion server sends it: one PNG holding equal frames side by side,
/// their count in a "frames" text chunk (1 without it), played at `FramesPerSecond`. Only the
/// signature and the chunk layout are read here, so a file that is too large, too big on
/// screen or malformed is refused before any image decoder sees it.
struct CreativeImage {
    static constexpr size_t MaxBytes = 2 * 1024 * 1024;
    static constexpr int MaxWidth = 4096;
    static constexpr int MaxHeight = 1024;
    static constexpr int MaxFrames = 32;
    static constexpr float FramesPerSecond = 8;

    int width = 0;
    int height = 0;
    int frames = 1;

    int frameWidth() const { return width / frames; }

    /// The header of `bytes`, or nothing with `problem` set to why it is refused.
    static std::optional<CreativeImage> Check(std::string_view bytes, std::string* problem = nullptr);
};

}  // namespace Quorrel
