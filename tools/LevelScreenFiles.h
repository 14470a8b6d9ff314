#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace Quorrel {

/// The level check's reference pictures: one per stage of a regular level, named after its
/// `lumettaId`, or one for both stages of a level whose id holds "-", each in a folder the
/// build's settings name ("levelCheck.screenPath", "levelCheck.screenDcPath"; a relative one
/// lies in the data folder, where the window may write).
class LevelScreenFiles {
  public:
    /// The picture of stage `step` (0 or 1) of the level `lumettaId`; empty for an empty id.
    static std::filesystem::path PathFor(const std::string& lumettaId, int step);
    /// The name is one the window shows (".png" or ".jpg").
    static bool IsPicture(std::string_view path);
    /// The pixel size a PNG or JPEG file says it has; none for any other or a broken file.
    static std::optional<engine::Vec2> PictureSize(const std::filesystem::path& file);
    /// The same for a file's bytes.
    static std::optional<engine::Vec2> PictureSizeOf(std::string_view bytes);
};

}  // namespace Quorrel
