#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/res/SpriteAtlas.h"

namespace engine {

/// Sprites made while the game runs from PNG files outside resources/ (downloaded pictures),
/// reached as "Runtime/<name>" like any atlas sprite and drawn by the window and the
/// screenshots alike. A sprite may show a part of its file, so one strip of frames serves
/// several sprites. They live for the process; entries are never removed while in use.
class RuntimeSprites {
  public:
    static constexpr const char* Atlas = "Runtime";

    /// Makes "Runtime/<name>" show `source` (a share of the picture, y from the top) of the PNG
    /// at the absolute path `file`, `size` being its native size. Replaces an earlier sprite.
    static void add(const std::string& name, const std::string& file, Vec2 size, Rect source = {0, 0, 1, 1});
    static const SpriteDef* find(const std::string& name);
    /// The part of its file that `def` shows, when it is a run-time sprite.
    static std::optional<Rect> sourceOf(const SpriteDef* def);
};

}  // namespace engine
