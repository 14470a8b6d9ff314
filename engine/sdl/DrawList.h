#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// One frame's drawing as the SDL calls that make it, kept so that the next frame can tell
/// which pixels it would change and redraw only those.
class DrawList {
  public:
    struct Command {
        enum class Kind : uint8_t { Fill, Copy, Triangles };
        Kind kind = Kind::Fill;
        /// Clipped anywhere, it gives the pixels it gives unclipped: fills and copies at the
        /// source's own size. Scaled copies and triangles may sample differently once cut.
        bool exact = true;
        bool clipped = false;
        SDL_Texture* texture = nullptr;
        SDL_Color color{};
        SDL_Rect clip{};
        SDL_FRect to{};       // Fill, Copy
        SDL_Rect from{};      // Copy
        uint32_t vertex = 0;  // Triangles: where its vertices and indices start in the list's pools
        uint32_t vertices = 0;
        uint32_t index = 0;
        uint32_t indices = 0;
        SDL_Rect bounds{};  // every pixel it may touch, within its clip
    };

    void clear();
    bool empty() const { return commands.empty(); }
    /// The clip of the calls added next (null: none).
    void setClip(const SDL_Rect* clip);
    void fill(const SDL_FRect& to, SDL_Color color);
    void copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& to, SDL_Color color);
    void triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                   const std::vector<int>& indices);

    size_t size() const { return commands.size(); }
    /// Makes the calls on `target`, with blending and over what it holds: all of them from
    /// the `from`th, or with `area` only those that reach into it, cut to it.
    void replay(SDL_Renderer* target, const SDL_Rect* area = nullptr, size_t from = 0) const;
    /// How many calls from the first on are the same in both lists.
    size_t commonStart(const DrawList& other) const;
    /// Some call draws `texture`.
    bool uses(const SDL_Texture* texture) const;
    /// Drops every call past the first `count`.
    void keepStart(size_t count);
    /// The parts of a `width` × `height` target that would differ between drawing `before`
    /// and drawing this list, as rectangles each of which replay() may redraw on its own.
    std::vector<SDL_Rect> changedSince(const DrawList& before, int width, int height) const;

  private:
    void add(Command c, float x0, float y0, float x1, float y1);
    bool same(const Command& a, const DrawList& other, const Command& b) const;
    /// Widens the rectangles until every inexact call either misses or lies inside each one.
    void coverInexact(std::vector<SDL_Rect>& rects) const;

    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertexPool;
    std::vector<int> indexPool;
    bool clipping = false;
    SDL_Rect currentClip{};
};

}  // namespace engine
