#pragma once

#include <map>
#include <string>

#include "engine/core/Math.h"

namespace engine {

/// One sprite: a PNG file or a drawn shape, so the game is playable without painted art.
struct SpriteDef {
    enum class Kind { Png, Box, Rounded, Circle, Glyph };
    std::string name;
    Kind kind = Kind::Box;
    std::string file;         // PNG path relative to resources/, for Kind::Png
    Color color{1, 1, 1, 1};  // fill colour of drawn shapes
    float radius = 0;         // corner radius of Kind::Rounded, in sprite pixels
    std::string glyph;        // text drawn on top (Kind::Glyph, or any shape with a glyph)
    Color glyphColor{0, 0, 0, 1};
    Vec2 size{100, 100};  // native size
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;
    /// Bottom colour of a top-to-bottom shade of the fill; fully transparent means a flat fill.
    Color gradient{0, 0, 0, 0};
    /// Glyph height as a share of the sprite's height.
    float glyphScale = 0.6f;
};

/// A named set of sprites from resources/Textures/<atlas>.json.
struct SpriteAtlas {
    std::string name;
    std::map<std::string, SpriteDef> sprites;
    const SpriteDef* find(const std::string& sprite) const {
        auto it = sprites.find(sprite);
        return it == sprites.end() ? nullptr : &it->second;
    }
};

/// "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument otherwise.
Color parseColor(const std::string& text);

}  // namespace engine
