/*
 * Paints sprite definitions pixel by pixel into RGBA surfaces of the exact size asked for. paint
 * finds each pixel's coverage from its signed distance to the shape, mixes fill and border by it,
 * and then has paintGlyph lay the symbol or name on top. Both write through blendOver, so edges
 * and letters stay smooth over what is already there. The definition that missing returns is an
 * ordinary one and takes the same way. The caller owns the surface it gets and must free it.
 */
#include "engine/sdl/SpriteRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/sdl/SdlFonts.h"

namespace engine {
namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba toRgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Source over destination, both with straight (not premultiplied) alpha.
void blendOver(uint8_t* px, Rgba s) {
    const float da = px[3] / 255.0f;
    // Half-opaque white over opaque black gives oa = 1 and channels of 0.5, stored as 128 with
    // alpha 255. The division by oa below brings the colour back to straight alpha, so a fully
    // transparent result has to leave first.
    const float oa = s.a + da * (1 - s.a);
    if (oa <= 0) {
        px[0] = px[1] = px[2] = px[3] = 0;
        return;
    }
    auto ch = [&](float sc, uint8_t dc) {
        const float v = (sc * s.a + dc / 255.0f * da * (1 - s.a)) / oa;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    px[0] = ch(s.r, px[0]);
    px[1] = ch(s.g, px[1]);
    px[2] = ch(s.b, px[2]);
    px[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

// Signed distance (pixels, negative inside) from (x, y) to the sprite's outline shape.
float distance(SpriteDef::Kind kind, float x, float y, float w, float h, float radius) {
    const float cx = w / 2, cy = h / 2;
    if (kind == SpriteDef::Kind::Circle) {
        const float a = cx, b = cy;
        const float nx = (x - cx) / a, ny = (y - cy) / b;
        // Exact for a true circle. For an ellipse, the relative distance times the shorter
        // half-axis is an approximation, good enough for smoothing the edge.
        return (std::sqrt(nx * nx + ny * ny) - 1) * std::min(a, b);
    }
    // A radius above half the shorter side is cut to that, which gives a pill shape.
    const float r = kind == SpriteDef::Kind::Rounded ? std::min(radius, std::min(cx, cy)) : 0;
    // Folds the box into one quadrant and measures from a core shrunk by r. In a 100 by 60 box
    // with r = 10, the point (100, 30) gives qx = 10 and qy = -20, so 10 + 0 - 10 = 0, right on
    // the edge; the centre gives 0 - 20 - 10 = -30.
    const float qx = std::abs(x - cx) - (cx - r), qy = std::abs(y - cy) - (cy - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

SpriteDef SpriteRasterizer::missing(const std::string& name) {
    SpriteDef d;
    d.name = name;
    d.kind = SpriteDef::Kind::Box;
    // The colour follows from the name, so one missing sprite looks the same throughout a run.
    const size_t hash = std::hash<std::string>{}(name);
    const float hue = static_cast<float>(hash % 360);
    // A mid-bright colour from the hue, so the white name stays readable.
    auto channel = [&](float offset) {
        // Each channel stays between 0.3 and 0.75. A hue of 0 gives k = 5, 3 and 1 for red, green
        // and blue, hence 0.75, 0.3 and 0.3, a soft red.
        const float k = std::fmod(hue / 60.0f + offset, 6.0f);
        return 0.75f - 0.45f * std::max(0.0f, std::min({k, 4 - k, 1.0f}));
    };
    d.color = {channel(5), channel(3), channel(1), 1};
    d.outline = {0, 0, 0, 0.6f};
    d.outlineWidth = 3;
    d.glyph = name;
    d.glyphColor = {1, 1, 1, 1};
    d.glyphScale = 0.22f;
    return d;
}

SDL_Surface* SpriteRasterizer::paint(const SpriteDef& sprite, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Radii and borders are given in the sprite's own pixels; scale them with the shown size.
    const float k = std::min(w / std::max(1.0f, sprite.size.x), h / std::max(1.0f, sprite.size.y));
    const float radius = sprite.radius * k;
    // A border never gets thinner than a pixel, so it stays visible on small sprites: 3 at a scale
    // of 0.2 would be 0.6 and becomes 1.
    const float border = sprite.outlineWidth > 0 ? std::max(1.0f, sprite.outlineWidth * k) : 0;
    const bool shaded = sprite.gradient.a > 0;
    if (sprite.kind != SpriteDef::Kind::Glyph) {
        for (int y = 0; y < height; ++y) {
            auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            // The gradient runs from 0 in the top row to 1 in the bottom one; a single row would
            // divide by zero.
            const float t = h > 1 ? static_cast<float>(y) / (h - 1) : 0;
            const Color fill = shaded ? Color::lerp(sprite.color, sprite.gradient, t) : sprite.color;
            for (int x = 0; x < width; ++x) {
                const float d = distance(sprite.kind, x + 0.5f, y + 0.5f, w, h, radius);
                // Coverage fades over one pixel around the edge: d = -0.5 gives 1, d = 0 gives 0.5
                // and d = 0.5 gives 0.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover <= 0) continue;
                Rgba c = toRgba(fill);
                if (border > 0) {
                    // The same test against an edge moved inwards by the border. With a border of
                    // 2, d = -1 gives 0, pure outline, and d = -3 gives 1, pure fill.
                    const float inner = std::clamp(0.5f - (d + border), 0.0f, 1.0f);
                    const Color mixed = Color::lerp(sprite.outline, fill, inner);
                    c = toRgba(mixed);
                }
                c.a *= cover;
                blendOver(row + x * 4, c);
            }
        }
    }
    if (!sprite.glyph.empty()) paintGlyph(s, sprite);
    return s;
}

void SpriteRasterizer::paintGlyph(SDL_Surface* target, const SpriteDef& sprite) {
    int px = std::max(4, static_cast<int>(std::lround(target->h * sprite.glyphScale)));
    SDL_Surface* g = nullptr;
    // Up to two attempts may shrink the font, and the third renders whatever width results. On a
    // target 100 wide the room is 90, so text 180 wide at size 22 is tried again at 11.
    for (int attempt = 0; attempt < 3; ++attempt) {
        TTF_Font* f = fonts.font(px);
        if (!f) return;
        int tw = 0, th = 0;
        TTF_SizeUTF8(f, sprite.glyph.c_str(), &tw, &th);
        // Long names (a missing sprite's) shrink to fit the box.
        const int room = std::max(1, target->w * 9 / 10);
        if (tw > room && attempt < 2) {
            px = std::max(4, px * room / tw);
            continue;
        }
        g = TTF_RenderUTF8_Blended(f, sprite.glyph.c_str(), SDL_Color{255, 255, 255, 255});
        break;
    }
    if (!g) return;
    SDL_Surface* glyph = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(g);
    if (!glyph) return;
    // Centre the inked pixels, not the font's line box: symbols sit at varied heights in it.
    int x0 = glyph->w, y0 = glyph->h, x1 = -1, y1 = -1;
    for (int y = 0; y < glyph->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(glyph->pixels) + static_cast<size_t>(y) * glyph->pitch;
        for (int x = 0; x < glyph->w; ++x) {
            // Very faint pixels do not count towards the bounds, though those inside them are
            // still drawn.
            if (row[x * 4 + 3] < 8) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    // x1 is still -1 when no pixel was strong enough, as with a blank glyph, and then there is
    // nothing to place.
    if (x1 >= 0) {
        // The shift from glyph to target columns. Ink in columns 10 to 29 on a target 100 wide
        // gives (100 - 20) / 2 - 10 = 30, so column 10 lands on 40.
        const int ox = (target->w - (x1 - x0 + 1)) / 2 - x0;
        const int oy = (target->h - (y1 - y0 + 1)) / 2 - y0;
        for (int y = y0; y <= y1; ++y) {
            const int ty = y + oy;
            // A glyph larger than the sprite gets a negative start; its overhanging rows and
            // columns are cut off here and below.
            if (ty < 0 || ty >= target->h) continue;
            const auto* src =
                static_cast<const uint8_t*>(glyph->pixels) + static_cast<size_t>(y) * glyph->pitch;
            auto* dst = static_cast<uint8_t*>(target->pixels) + static_cast<size_t>(ty) * target->pitch;
            for (int x = x0; x <= x1; ++x) {
                const int tx = x + ox;
                if (tx < 0 || tx >= target->w || src[x * 4 + 3] == 0) continue;
                Rgba c = toRgba(sprite.glyphColor);
                // The text was rendered white, so its alpha alone carries the shape, and the
                // colour comes from the sprite.
                c.a *= src[x * 4 + 3] / 255.0f;
                blendOver(dst + tx * 4, c);
            }
        }
    }
    SDL_FreeSurface(glyph);
}

}  // namespace engine
