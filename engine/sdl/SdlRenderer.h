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
/// only what changed since the last frame is drawn again.
class SdlRenderer {
  public:
    explicit SdlRenderer(SDL_Renderer* target);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Brings the target to the picture of every graphic in the order hit testing uses, over
    /// black. The target's size must be the platform's screen size.
    void draw();
    /// Something else draws over the target every frame (a debug overlay), so nothing of the
    /// last frame can be kept: every frame is drawn whole.
    void setOverlaid(bool overlaid);
    /// The next frame is drawn whole (the target's pixels were lost or drawn over).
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
    const CachedTexture* lineTexture(const std::string& line, int pixels);
    void evictUnused();

    SDL_Renderer* target;
    SdlFonts fonts;
    SpriteRasterizer rasterizer{fonts};
    uint64_t frame = 0;
    DrawList next, drawn;  // this frame's calls; those that made the target's pixels
    bool keepsPixels = false, overlaid = false, kept = false;
    int drawnWidth = 0, drawnHeight = 0;
    std::map<std::string, CachedTexture> sprites, lines, pngs;
};

}  // namespace engine
