#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SpriteRasterizer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;

namespace engine {

class Node;
class Image;
class Text;
struct SpriteDef;

/// Draws the current scene's canvases with an SDL renderer: the window's, or a software one
/// over an offscreen surface for screenshots of headless runs. Drawing reads the scene and
/// never changes it. A software target keeps its pixels from one frame to the next, so there
/// only what changed since the last frame is drawn again; a frame that would change nothing
/// on the target draws nothing on any target, and has nothing to present.
class SdlRenderer {
  public:
    explicit SdlRenderer(SDL_Renderer* target);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Brings the target to the picture of every graphic in the order hit testing uses, over
    /// black. The target's size must be the platform's screen size. False when the picture is
    /// the one drawn last and nothing forced a redraw: the target was left alone, and what it
    /// showed last (presented, on a target that does not keep its pixels) is still the picture.
    bool draw();
    /// Something else draws over the target every frame (a debug overlay), so nothing of the
    /// last frame can be kept: every frame is drawn whole.
    void setOverlaid(bool overlaid);
    /// The next frame is drawn whole (the target's pixels were lost or drawn over, or they are
    /// to be read).
    void invalidate() { kept = false; }

    /// Draws the current scene into an offscreen surface of the platform's screen size.
    static std::optional<CapturedImage> renderOffscreen();
    /// What the target holds now (call before presenting).
    static std::optional<CapturedImage> readPixels(SDL_Renderer* renderer);
    static bool writePng(const CapturedImage& image, const std::filesystem::path& file);

  private:
    /// The rect's corners in screen pixels: top-left, top-right, bottom-right, bottom-left.
    using Quad = std::array<Vec2, 4>;
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    void drawImage(DrawList& list, const Image& image, const Node& node, float alpha);
    void drawText(DrawList& list, const Text& text, const Node& node, float alpha);
    /// The frame's calls for the current scene into `list`.
    void build(DrawList& list);
    /// `source`: the part of the texture that the uv square maps to.
    void drawPolygon(DrawList& list, SDL_Texture* texture, const Quad& quad, const std::vector<Vec2>& uv,
                     const Color& color, const Rect& source = {0, 0, 1, 1});
    /// drawPolygon's short way for an upright rectangle showing its whole source: SDL's copy,
    /// which the software renderer blits many times faster than it fills triangles. False
    /// when the shape needs triangles.
    bool drawUpright(DrawList& list, SDL_Texture* texture, const Quad& quad, const std::vector<Vec2>& uv,
                     const SDL_Color& color, const Rect& source);
    SDL_Texture* spriteTexture(const SpriteDef& sprite, int width, int height);
    SDL_Texture* pngTexture(const std::string& file);
    /// `from` of `source` scaled once to `width` × `height` and tinted by `tint`, so that it is
    /// blitted plainly after: SDL's software renderer would stretch a scaled copy anew into a
    /// scratch surface at every copy, and blends a tinted one many times slower than a plain one.
    SDL_Texture* derivedTexture(SDL_Texture* source, const SDL_Rect& from, int width, int height,
                                const SDL_Color& tint);
    const CachedTexture* lineTexture(const std::string& line, int pixels);
    void evictUnused();
    /// Draws the first `count` calls of `list` into the base picture; false when it cannot.
    bool makeBase(const DrawList& list, size_t count, int width, int height);

    SDL_Renderer* target;
    SdlFonts fonts;
    SpriteRasterizer rasterizer{fonts};
    uint64_t frame = 0;
    DrawList next, drawn;  // this frame's calls; those that made the target's pixels
    // The picture of the calls that start every frame alike (the screen's background and art,
    // a board at rest), made once and copied where a frame redraws them.
    SDL_Texture* base = nullptr;
    DrawList baseList;
    int baseWidth = 0, baseHeight = 0;
    bool keepsPixels = false, overlaid = false, kept = false;
    int drawnWidth = 0, drawnHeight = 0;
    std::map<std::string, CachedTexture> sprites, lines, pngs, derived;
};

}  // namespace engine
