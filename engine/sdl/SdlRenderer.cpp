/*
 * Turns the UI tree into a list of draw calls and replays on the SDL target as much of it as the
 * last frame makes necessary. Images and text lines both end in drawPolygon, which records a plain
 * copy or fill where it can and triangles otherwise. The textures they need are made while the
 * list is built and kept in string-keyed caches stamped with the frame number, so the counter must
 * advance before the build. The new list is then compared with the one on the target and with the
 * base picture's, which decides what is redrawn. Eviction comes last, because the lists refer to
 * textures by address until they have been replayed.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/RuntimeSprites.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Textures not drawn for this many frames are let go (a closed screen's texts and sprites).
constexpr uint64_t kKeepFrames = 120;
// Scaled and tinted copies are let go sooner: a size animated frame by frame makes one a frame.
constexpr uint64_t kKeepDerivedFrames = 2;
// The base picture is made again once this many more calls start frames alike than it holds.
constexpr size_t kBaseGrowth = 24;

// Channels outside 0 to 1 are clamped before scaling, since the cast to a byte would wrap them.
// 0.5 becomes 127.5 and rounds to 128; 1.2 becomes 255.
SDL_Color toSdl(const Color& c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Where a ray from the centre of the unit square at this angle meets its border. Dividing by the
// larger of the two components puts that coordinate exactly half a side away: angle 0 gives (1,
// 0.5), and kPi / 4 gives (1, 1). The larger one is at least about 0.707, so the division never
// meets zero.
Vec2 onSquare(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float t = 0.5f / std::max(std::abs(c), std::abs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

// The part of the unit square (u right, v down) a filled image shows, as a convex or
// centre-star-shaped polygon whose first point the fan starts from.
std::vector<Vec2> fillPolygon(const Image& image) {
    const float f = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
    // An empty polygon means nothing to draw: drawPolygon drops lists of fewer than three points.
    if (f <= 0) return {};
    if (f >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            // With f = 0.25 and origin 1 the polygon spans u from 0.75 to 1, the right quarter;
            // any other origin keeps the left one.
            if (image.fillOrigin == 1) return {{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}};
            return {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
        case Image::FillMethod::Vertical:
            // As v runs down, origin 1 keeps the top strip from 0 to f, and the other case keeps
            // the bottom one from 1 - f to 1.
            if (image.fillOrigin == 1) return {{0, 0}, {1, 0}, {1, f}, {0, f}};
            return {{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}};
        case Image::FillMethod::Radial360: {
            // Angles grow clockwise on screen (v points down). Origins: bottom, right, top, left.
            static constexpr float starts[4] = {kPi / 2, 0, 3 * kPi / 2, kPi};
            const float start = starts[std::clamp(image.fillOrigin, 0, 3)];
            const float dir = image.fillClockwise ? 1.0f : -1.0f;
            const float sweep = f * 2 * kPi;
            std::vector<std::pair<float, Vec2>> corners;
            const Vec2 squareCorners[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
            for (int i = 0; i < 4; ++i) {
                // Corner i lies an eighth of a turn past a side's middle, then a quarter turn on
                // for each step, which matches the order of squareCorners.
                const float at = kPi / 4 + i * kPi / 2;
                // How far the sweep travels from its start to this corner. fmod keeps the sign of
                // its input, so negative results are brought into one full turn. Starting at the
                // bottom, clockwise with f = 0.5, the bottom-left and top-left corners come at kPi
                // / 4 and 3 * kPi / 4, within the sweep of kPi, and the polygon is the left half.
                float delta = std::fmod((at - start) * dir, 2 * kPi);
                if (delta < 0) delta += 2 * kPi;
                if (delta > 0 && delta < sweep) corners.emplace_back(delta, squareCorners[i]);
            }
            // A counter-clockwise sweep meets the corners in the reverse of the loop's order, and
            // the outline must follow the sweep or the fan's triangles would overlap.
            std::sort(corners.begin(), corners.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<Vec2> poly{{0.5f, 0.5f}, onSquare(start)};
            for (auto& c : corners) poly.push_back(c.second);
            poly.push_back(onSquare(start + dir * sweep));
            return poly;
        }
    }
    return {};
}

// A plain colour without see-through over the whole screen, unclipped: nothing drawn before
// it shows (the home screen left open under a level, say).
bool hidesAllBelow(const UiTree::Entry& e) {
    const auto* image = dynamic_cast<const Image*>(e.graphic);
    // A sprite may have transparent pixels and a clip may cut the rect short, so neither counts as
    // covering.
    if (!image || !image->sprite.empty() || e.clip || e.alpha < 1) return false;
    if (image->type == Image::Type::Filled && image->fillAmount() < 1) return false;
    const Vec2 screen = Canvas::screenSize();
    const Rect r = e.node->rect();
    const Affine m = e.node->localToWorld();
    // Screen y runs down: the rect's top-left, top-right, bottom-right and bottom-left.
    const Vec2 tl = Canvas::worldToScreen(m.apply({r.x, r.y + r.height}));
    const Vec2 tr = Canvas::worldToScreen(m.apply({r.x + r.width, r.y + r.height}));
    const Vec2 br = Canvas::worldToScreen(m.apply({r.x + r.width, r.y}));
    const Vec2 bl = Canvas::worldToScreen(m.apply({r.x, r.y}));
    // The comparison is exact on purpose of caution: a wrong no costs some needless drawing, while
    // a wrong yes would make graphics vanish.
    const bool upright = tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x;
    return upright && tl.x <= 0 && tl.y <= 0 && br.x >= screen.x && br.y >= screen.y;
}

}  // namespace

// Must run while the SDL_Renderer still exists: destroying a renderer frees its textures too, and
// freeing them again here would touch dead memory.
SdlRenderer::~SdlRenderer() {
    if (base) SDL_DestroyTexture(base);
    for (auto* cache : {&derived, &sprites, &lines, &pngs})
        for (auto& [key, t] : *cache)
            if (t.texture) SDL_DestroyTexture(t.texture);
}

SdlRenderer::SdlRenderer(SDL_Renderer* target) : target(target) {
    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RendererInfo info;
    // If the query fails the target is taken as one that loses its pixels, which costs whole
    // redraws but never shows stale content.
    keepsPixels = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void SdlRenderer::setOverlaid(bool value) {
    overlaid = value;
    // Dropped when the overlay is switched off as well, because its last drawing is still on the
    // target and must be covered by a whole frame.
    kept = false;
}

bool SdlRenderer::draw() {
    ++frame;
    next.clear();
    build(next);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(target, &width, &height);
    // On the first draw kept is still false, so there is no earlier list to trust and the whole
    // picture is made.
    const bool forced = overlaid || !kept || width != drawnWidth || height != drawnHeight;
    std::vector<SDL_Rect> changed;
    if (!forced) {
        changed = next.changedSince(drawn, width, height);
        if (changed.empty()) {
            // The calls of the picture shown stay the ones compared next (their textures too).
            std::swap(next, drawn);
            // A still picture ages the caches too, so textures it no longer asks for are released
            // without waiting for a change.
            evictUnused();
            return false;
        }
    }
    // The calls before `start` are in the base picture: it is copied where they would be drawn.
    size_t start = 0;
    // The base serves only if every call in it still opens this frame's list. An empty baseList
    // marks a base that must not be used, as after a failed makeBase or an eviction.
    if (base && baseWidth == width && baseHeight == height && baseList.size() > 0 &&
        next.commonStart(baseList) == baseList.size())
        start = baseList.size();
    // Calls shared with the last frame are taken as settled. With a usable base of 40 calls, a
    // common start of 64 makes a new one and 63 does not; without one, 24 shared calls are enough.
    // If makeBase fails while start is above zero, the old base has not been drawn over yet, so
    // start still fits it.
    const size_t steady = next.commonStart(drawn);
    if (steady >= start + kBaseGrowth && makeBase(next, steady, width, height)) start = steady;
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    // A target that does not keep its pixels holds nothing dependable after presenting, so a
    // change anywhere means making the whole picture again, from the base where possible.
    if (forced || !keepsPixels) {
        if (start > 0)
            SDL_RenderCopy(target, base, nullptr, nullptr);
        else
            SDL_RenderClear(target);
        next.replay(target, nullptr, start);
    } else {
        // Each area is restored from the base or black and then gets the later calls, confined to
        // it. The draw state is set anew every time round, since replaying calls can leave another
        // clip, colour or blend mode behind.
        for (const SDL_Rect& area : changed) {
            SDL_RenderSetClipRect(target, &area);
            SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
            // The base has the target's size, so one rectangle serves as both source and
            // destination.
            if (start > 0)
                SDL_RenderCopy(target, base, &area, &area);
            else
                SDL_RenderFillRect(target, &area);
            next.replay(target, &area, start);
        }
    }
    SDL_RenderSetClipRect(target, nullptr);
    // From here drawn describes what the target shows. Eviction has to wait until after the
    // replay, which still needs the textures named in the list.
    std::swap(next, drawn);
    kept = true;
    drawnWidth = width;
    drawnHeight = height;
    evictUnused();
    return true;
}

// Replays the settled start of the list into a texture of the target's size, so that later frames
// can copy one picture in place of many calls.
bool SdlRenderer::makeBase(const DrawList& list, size_t count, int width, int height) {
    if (base && (baseWidth != width || baseHeight != height)) {
        SDL_DestroyTexture(base);
        base = nullptr;
    }
    // Emptied before anything can fail: a false return then leaves a base that no later frame will
    // match.
    baseList.clear();
    if (!base)
        base = SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!base) return false;
    baseWidth = width;
    baseHeight = height;
    // The render target is put back after drawing, or the rest of the frame would land in the base
    // texture.
    SDL_Texture* was = SDL_GetRenderTarget(target);
    if (SDL_SetRenderTarget(target, base) != 0) return false;
    baseList = list;
    baseList.keepStart(count);
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);
    baseList.replay(target);
    SDL_SetRenderTarget(target, was);
    // Copied over what the target holds, not blended with it.
    SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
    return true;
}

void SdlRenderer::build(DrawList& list) {
    const std::vector<UiTree::Entry>& entries = UiTree::entries();
    auto first = entries.begin();
    // Finds the last entry that covers the screen; drawing starts with that entry itself. If entry
    // 6 of 10 covers everything, entries 0 to 5 make no calls and need no textures.
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (hidesAllBelow(*it)) first = it;
    for (auto it = first; it != entries.end(); ++it) {
        const UiTree::Entry& e = *it;
        if (e.alpha <= 0) continue;
        if (e.clip) {
            // World y runs up and screen y down, so the clip's upper edge comes from hi and its
            // lower edge from lo. Rounding outwards keeps partly covered pixels: x from 10.4 to
            // 20.2 becomes 10 to 21, a width of 11.
            const Vec2 lo = Canvas::worldToScreen(e.clip->min()), hi = Canvas::worldToScreen(e.clip->max());
            SDL_Rect r;
            r.x = static_cast<int>(std::floor(lo.x));
            r.y = static_cast<int>(std::floor(hi.y));
            r.w = static_cast<int>(std::ceil(hi.x)) - r.x;
            r.h = static_cast<int>(std::ceil(lo.y)) - r.y;
            // An empty clip hides the graphic completely, so it is skipped instead of being passed
            // on as a rectangle without area.
            if (r.w <= 0 || r.h <= 0) continue;
            list.setClip(&r);
        } else {
            // The clip set for an earlier entry would otherwise stay in force for this one.
            list.setClip(nullptr);
        }
        if (auto* image = dynamic_cast<const Image*>(e.graphic))
            drawImage(list, *image, *e.node, e.alpha);
        else if (auto* text = dynamic_cast<const Text*>(e.graphic))
            drawText(list, *text, *e.node, e.alpha);
    }
}

// The uv points are placed along the quad's top and left sides, starting at its top-left corner.
// The bottom-right corner is not read here, because the quads come from affine transforms and are
// parallelograms. The same points, moved into `source`, give the texture coordinates.
void SdlRenderer::drawPolygon(DrawList& list, SDL_Texture* texture, const Quad& q,
                              const std::vector<Vec2>& uv, const Color& color, const Rect& source) {
    if (uv.size() < 3) return;
    const SDL_Color c = toSdl(color);
    if (drawUpright(list, texture, q, uv, c, source)) return;
    std::vector<SDL_Vertex> verts;
    verts.reserve(uv.size());
    for (const Vec2& t : uv) {
        const Vec2 p = q[0] + (q[1] - q[0]) * t.x + (q[3] - q[0]) * t.y;
        verts.push_back({{p.x, p.y}, c, {source.x + t.x * source.width, source.y + t.y * source.height}});
    }
    // A fan around point 0: four points give the triangles 0 1 2 and 0 2 3. The half-filled radial
    // case has five points and gives three triangles, all meeting at the centre.
    std::vector<int> indices;
    for (size_t i = 1; i + 1 < verts.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    list.triangles(texture, verts, indices);
}

bool SdlRenderer::drawUpright(DrawList& list, SDL_Texture* texture, const Quad& q,
                              const std::vector<Vec2>& uv, const SDL_Color& c, const Rect& source) {
    constexpr float kSlant = 0.01f;  // of a pixel: below this a side counts as straight
    static const std::vector<Vec2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Exact comparison is enough, as fillPolygon and drawText write the full square with these
    // same literals. A partial fill fails here and goes to triangles.
    if (uv.size() != whole.size() || !std::equal(uv.begin(), uv.end(), whole.begin(),
                                                 [](Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }))
        return false;
    // Mirrored or flipped quads are refused too: their width or height comes out negative, which
    // the copy's rectangle cannot express.
    if (std::abs(q[0].y - q[1].y) > kSlant || std::abs(q[0].x - q[3].x) > kSlant ||
        std::abs(q[2].x - q[1].x) > kSlant || std::abs(q[2].y - q[3].y) > kSlant || q[1].x <= q[0].x ||
        q[3].y <= q[0].y)
        return false;
    SDL_FRect to{q[0].x, q[0].y, q[1].x - q[0].x, q[3].y - q[0].y};
    if (!texture) {
        list.fill(to, c);
        return true;
    }
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return false;
    // The uv part in the texture's own pixels: a width of 0.25 in a texture 256 wide is 64.
    SDL_Rect from{static_cast<int>(std::lround(source.x * static_cast<float>(w))),
                  static_cast<int>(std::lround(source.y * static_cast<float>(h))),
                  static_cast<int>(std::lround(source.width * static_cast<float>(w))),
                  static_cast<int>(std::lround(source.height * static_cast<float>(h)))};
    if (from.w <= 0 || from.h <= 0) return false;
    // Sprites are painted at the size they are shown: on whole pixels the copy is a plain
    // blit, where a fraction of a pixel would make the renderer scale every pixel.
    const int shownW = static_cast<int>(std::lround(to.w)), shownH = static_cast<int>(std::lround(to.h));
    // Less than a pixel of difference does not count as scaling: 99.6 shown from 100 is drawn at
    // 100 by the snapping below.
    const bool scaled =
        std::abs(to.w - static_cast<float>(from.w)) >= 1 || std::abs(to.h - static_cast<float>(from.h)) >= 1;
    // A fading copy is left to SDL's modulation: a tint a frame would make a texture a frame.
    const bool tinted = (c.r & c.g & c.b) != 255 && c.a == 255;
    SDL_Color color = c;
    if ((scaled || tinted) && shownW > 0 && shownH > 0) {
        const SDL_Color tint = tinted ? c : SDL_Color{255, 255, 255, 255};
        // If no copy can be made, the original texture goes on with its colour, and SDL scales and
        // tints it when drawing.
        if (SDL_Texture* made =
                derivedTexture(texture, from, scaled ? shownW : from.w, scaled ? shownH : from.h, tint)) {
            texture = made;
            from = {0, 0, scaled ? shownW : from.w, scaled ? shownH : from.h};
            // The tint is already in the copy's pixels; passing it again would darken them twice.
            // A copy that was only scaled keeps the colour, with its fading alpha.
            if (tinted) color = {255, 255, 255, 255};
        }
    }
    // Gives the copy exactly its source's size on whole pixels, keeping the centre as near as
    // rounding allows. With x = 10.3, 99.6 wide, from 100 pixels: 10.3 - 0.2 = 10.1, so it is
    // drawn at 10, 100 wide. Copies scaled above always pass, being at most half a pixel off.
    if (std::abs(to.w - static_cast<float>(from.w)) < 1 && std::abs(to.h - static_cast<float>(from.h)) < 1) {
        to = {std::round(to.x + (to.w - static_cast<float>(from.w)) / 2),
              std::round(to.y + (to.h - static_cast<float>(from.h)) / 2), static_cast<float>(from.w),
              static_cast<float>(from.h)};
    }
    list.copy(texture, from, to, color);
    return true;
}

void SdlRenderer::drawImage(DrawList& list, const Image& image, const Node& node, float alpha) {
    const SpriteDef* def = image.spriteDef();
    Rect r = node.rect();
    if (image.preserveAspect && def && def->size.x > 0 && def->size.y > 0) {
        const float aspect = def->size.x / def->size.y;
        // Fits the sprite into the rect by the tighter side. A 2:1 sprite in a 100 by 100 rect
        // gets w = min(100, 200) = 100 and h = 50, and is centred with 25 above and below.
        const float w = std::min(r.width, r.height * aspect), h = w / aspect;
        r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
    }
    const Affine m = node.localToWorld();
    auto screen = [&](float x, float y) { return Canvas::worldToScreen(m.apply({x, y})); };
    const Quad q{screen(r.x, r.y + r.height), screen(r.x + r.width, r.y + r.height),
                 screen(r.x + r.width, r.y), screen(r.x, r.y)};
    // Measured along the quad's sides, so a turned or scaled node still gets its sprite painted at
    // the number of pixels it covers.
    const int w = static_cast<int>(std::lround(Vec2::distance(q[0], q[1])));
    const int h = static_cast<int>(std::lround(Vec2::distance(q[0], q[3])));
    if (w <= 0 || h <= 0) return;

    SDL_Texture* texture = nullptr;
    if (!image.sprite.empty()) {
        // A name without a definition is painted as a labelled box. An image with no sprite name
        // skips all this and is drawn as plain colour.
        if (!def) {
            texture = spriteTexture(SpriteRasterizer::missing(image.sprite), w, h);
        } else if (def->kind == SpriteDef::Kind::Png) {
            texture = pngTexture(def->file);
        } else {
            texture = spriteTexture(*def, w, h);
        }
        // Without this a sprite that failed to load would be drawn as a solid rectangle.
        if (!texture) return;
    }
    Color c = image.color;
    // The entry's alpha replaces the colour's own; drawText does the same for its letters but
    // multiplies it into an outline's.
    c.a = alpha;
    drawPolygon(list, texture, q, fillPolygon(image), c,
                RuntimeSprites::sourceOf(def).value_or(Rect{0, 0, 1, 1}));
}

void SdlRenderer::drawText(DrawList& list, const Text& text, const Node& node, float alpha) {
    const Text::Layout lay = text.layout();
    if (lay.lines.empty() || lay.fontSize <= 0) return;
    const Affine m = node.localToWorld();
    // Screen pixels per local unit, taken along the node's x axis. A 24-unit font at 1.5 pixels a
    // unit is rendered at 36, so its glyphs are not stretched afterwards.
    const float unitPx =
        Vec2::distance(Canvas::worldToScreen(m.apply({1, 0})), Canvas::worldToScreen(m.apply({0, 0})));
    const int px = static_cast<int>(std::lround(lay.fontSize * unitPx));
    // Also guarantees that unitPx is above zero for the divisions further down.
    if (px < 2) return;
    const Rect r = node.rect();
    const float lineH = Text::kLineHeight * lay.fontSize;
    const float blockH = lineH * static_cast<float>(lay.lines.size());
    // The upper edge of the block of lines, with y running up. In a rect from 0 to 100 with a
    // block 60 high it is 80 when centred, 100 for Top and 60 for Bottom.
    float top = r.center().y + blockH / 2;
    if (text.valign == Text::VAlign::Top) top = r.y + r.height;
    if (text.valign == Text::VAlign::Bottom) top = r.y + blockH;

    const Outline* outline = node.get<Outline>();
    auto screen = [&](Vec2 local) { return Canvas::worldToScreen(m.apply(local)); };
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        // An empty line has no texture but still uses up its index, so the lines after it keep
        // their places.
        if (lay.lines[i].empty()) continue;
        const CachedTexture* t = lineTexture(lay.lines[i], px);
        if (!t) continue;
        float w = static_cast<float>(t->width) / unitPx, h = static_cast<float>(t->height) / unitPx;
        // The real font runs a little wider than the layout's metrics: shrink rather than overflow.
        if (w > r.width && r.width > 0) {
            // Both sides shrink alike to keep the letters' shape: 220 by 44 in a width of 200
            // becomes 200 by 40.
            h *= r.width / w;
            w = r.width;
        }
        const float cy = top - (static_cast<float>(i) + 0.5f) * lineH;
        float x0 = r.center().x - w / 2;
        if (text.align == Text::Align::Left) x0 = r.x;
        if (text.align == Text::Align::Right) x0 = r.x + r.width - w;
        auto quadAt = [&](Vec2 o) {
            return Quad{screen(Vec2{x0, cy + h / 2} + o), screen(Vec2{x0 + w, cy + h / 2} + o),
                        screen(Vec2{x0 + w, cy - h / 2} + o), screen(Vec2{x0, cy - h / 2} + o)};
        };
        const std::vector<Vec2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Four copies of the line, shifted diagonally and tinted with the effect colour. They come
        // before the text so that it covers their middle and leaves the rim showing.
        if (outline && outline->enabled()) {
            Color oc = outline->effectColor;
            oc.a *= alpha;
            const Vec2 d = outline->effectDistance;
            for (Vec2 o : {Vec2{d.x, d.y}, Vec2{-d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, -d.y}})
                drawPolygon(list, t->texture, quadAt(o), whole, oc);
        }
        Color c = text.color;
        c.a = alpha;
        drawPolygon(list, t->texture, quadAt({0, 0}), whole, c);
    }
}

// One texture for each sprite name and pixel size, so a name must stand for one look as long as
// its entry lives.
SDL_Texture* SdlRenderer::spriteTexture(const SpriteDef& sprite, int width, int height) {
    const std::string key = sprite.name + "@" + std::to_string(width) + "x" + std::to_string(height);
    CachedTexture& slot = sprites[key];
    slot.lastUsed = frame;
    // A slot whose painting failed stays without a texture, and the next request tries again.
    if (slot.texture) return slot.texture;
    SDL_Surface* painted = rasterizer.paint(sprite, width, height);
    if (!painted) return nullptr;
    // In the layout of the window's pixels (and of the font's lines) the software renderer
    // blends with its fast blitter.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(painted, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(painted);
    if (!s) return nullptr;
    slot.texture = SDL_CreateTextureFromSurface(target, s);
    SDL_FreeSurface(s);
    if (slot.texture) SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    slot.width = width;
    slot.height = height;
    return slot.texture;
}

// A failed load is stored as well, with a null texture, so the file is not tried again and the
// warning appears once. evictUnused leaves this cache alone; its textures live as long as the
// renderer object.
SDL_Texture* SdlRenderer::pngTexture(const std::string& file) {
    auto it = pngs.find(file);
    if (it == pngs.end()) {
        CachedTexture t;
        const auto path =
            Resources::exists() ? Resources::current().root() / file : std::filesystem::path(file);
        t.texture = IMG_LoadTexture(target, path.c_str());
        if (!t.texture)
            Log::warning("cannot load the sprite image " + file + ": " + IMG_GetError());
        else
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        it = pngs.emplace(file, t).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture;
}

SDL_Texture* SdlRenderer::derivedTexture(SDL_Texture* source, const SDL_Rect& from, int width, int height,
                                         const SDL_Color& tint) {
    char key[112];
    // The key holds whatever changes the copy's pixels. Alpha is left out because drawUpright
    // passes opaque tints only.
    std::snprintf(key, sizeof key, "%p %d %d %d %d %dx%d %02x%02x%02x", static_cast<void*>(source), from.x,
                  from.y, from.w, from.h, width, height, tint.r, tint.g, tint.b);
    CachedTexture& slot = derived[key];
    slot.lastUsed = frame;
    if (slot.texture) return slot.texture;
    SDL_Texture* made =
        SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!made) return nullptr;
    // This runs while the list is being built, so the target in use is remembered and restored
    // before draw touches it.
    SDL_Texture* was = SDL_GetRenderTarget(target);
    if (SDL_SetRenderTarget(target, made) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 0);
    SDL_RenderClear(target);
    // The pixels as they are, see-through ones included, times the tint.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_RenderCopy(target, source, &from, nullptr);
    // The source can also be drawn directly, where its transparent parts have to blend again.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(target, was);
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    slot.texture = made;
    slot.width = width;
    slot.height = height;
    return made;
}

// Lines are rendered in white and coloured when drawn, so text and its outline share one texture.
// The size comes first in the key: its digits end at the first bar, whatever characters the line
// contains.
const SdlRenderer::CachedTexture* SdlRenderer::lineTexture(const std::string& line, int pixels) {
    const std::string key = std::to_string(pixels) + "|" + line;
    CachedTexture& slot = lines[key];
    slot.lastUsed = frame;
    if (slot.texture) return &slot;
    TTF_Font* font = fonts.font(pixels);
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    slot.texture = SDL_CreateTextureFromSurface(target, s);
    slot.width = s->w;
    slot.height = s->h;
    SDL_FreeSurface(s);
    if (!slot.texture) return nullptr;
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    return &slot;
}

void SdlRenderer::evictUnused() {
    // A derived copy is used only with its source, so it goes no later than the source does:
    // no key of it outlives the source's texture to be met by another at the same address.
    for (auto* cache : {&derived, &sprites, &lines}) {
        const uint64_t keep = cache == &derived ? kKeepDerivedFrames : kKeepFrames;
        for (auto it = cache->begin(); it != cache->end();) {
            // Counted in draws, not in time: a derived copy last used in frame 10 goes in frame
            // 13, a sprite or line in frame 131.
            if (frame - it->second.lastUsed > keep) {
                // The base's calls name textures by address: one made later at this address
                // must not pass for it.
                if (it->second.texture) {
                    // Emptying the list retires the base picture; draw makes another once enough
                    // calls have settled.
                    if (baseList.uses(it->second.texture)) baseList.clear();
                    SDL_DestroyTexture(it->second.texture);
                }
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
    }
}

// Returns tightly packed rows of four bytes a pixel, in the order red, green, blue, alpha on any
// byte order.
std::optional<CapturedImage> SdlRenderer::readPixels(SDL_Renderer* renderer) {
    CapturedImage img;
    if (SDL_GetRendererOutputSize(renderer, &img.width, &img.height) != 0) return std::nullopt;
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) !=
        0) {
        Log::error(std::string("cannot read the screen: ") + SDL_GetError());
        return std::nullopt;
    }
    return img;
}

std::optional<CapturedImage> SdlRenderer::renderOffscreen() {
    const Vec2 size = Canvas::screenSize();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::nullopt;
    std::optional<CapturedImage> out;
    if (SDL_Renderer* soft = SDL_CreateSoftwareRenderer(surface)) {
        {
            // The inner scope makes r release its textures before its SDL renderer is destroyed.
            // Being new, it has nothing kept and empty caches, so it draws the whole picture and
            // makes every texture it needs itself.
            SdlRenderer r(soft);
            r.draw();
            out = readPixels(soft);
        }
        SDL_DestroyRenderer(soft);
    } else {
        Log::error(std::string("cannot make an offscreen renderer: ") + SDL_GetError());
    }
    // Freed last, as the software renderer draws straight into this surface.
    SDL_FreeSurface(surface);
    return out;
}

bool SdlRenderer::writePng(const CapturedImage& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::error_code ec;
    // An error here is not reported by itself; if the folder is missing, saving fails below and
    // that is logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The surface borrows the image's pixels without copying them, so freeing it leaves them to
    // the image. Saving just reads them, which is why the const may be cast away.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) Log::error("cannot write " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
