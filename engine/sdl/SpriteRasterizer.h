#pragma once

#include <string>

#include "engine/res/SpriteAtlas.h"

struct SDL_Surface;

namespace engine {

class SdlFonts;

/// Paints a drawn sprite (box, rounded rectangle, circle, glyph) into pixels at the size it is
/// shown, so corners and glyphs stay sharp at every scale.
class SpriteRasterizer {
  public:
    explicit SpriteRasterizer(SdlFonts& fonts) : fonts(fonts) {}

    /// An RGBA surface of `width` × `height` pixels (caller frees), or null on failure.
    SDL_Surface* paint(const SpriteDef& sprite, int width, int height);
    /// What a missing sprite is drawn as: a box coloured from its name with the name on it.
    static SpriteDef missing(const std::string& name);

  private:
    void paintGlyph(SDL_Surface* target, const SpriteDef& sprite);
    SdlFonts& fonts;
};

}  // namespace engine
