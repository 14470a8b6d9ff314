/*
 * Records drawing calls, replays them on an SDL renderer, and compares two recordings to find the
 * rectangles that need redrawing. The fill, copy and triangles methods each build a command, and
 * add stamps it with the current clip and its pixel bounds. Triangle data lives in two shared
 * pools that commands refer to by offset. changedSince gathers the bounds of calls that differ,
 * then widens them so that no scaled copy or triangle call is cut; replay can then redraw each
 * rectangle alone.
 */
#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Past this many separate changed places one rectangle round them all is drawn: each
// rectangle costs a pass over the calls.
constexpr size_t kMostRects = 12;

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool sameFRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool emptyRect(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}
// Shared edges count as inside, so a rectangle lies inside itself.
bool inside(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Adds `r`, joining it with every rectangle it overlaps, so the list stays disjoint.
void join(std::vector<SDL_Rect>& rects, SDL_Rect r) {
    if (emptyRect(r)) return;
    for (size_t i = 0; i < rects.size();) {
        if (SDL_HasIntersection(&rects[i], &r)) {
            SDL_UnionRect(&rects[i], &r, &r);
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
            // Starts over because the union can reach a rectangle already passed. With x 0..4, y
            // 0..4 in the list, adding x 3..10, y 3..10 gives 0..10 both ways, which now covers
            // one at x 8..10, y 0..2 that the new one missed.
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(r);
}

}  // namespace

void DrawList::clear() {
    commands.clear();
    vertexPool.clear();
    indexPool.clear();
    clipping = false;
}

// The rectangle is copied, so the caller's need not outlive the call. After null the old value
// stays in currentClip but is not read.
void DrawList::setClip(const SDL_Rect* clip) {
    clipping = clip != nullptr;
    if (clip) currentClip = *clip;
}

void DrawList::add(Command c, float x0, float y0, float x1, float y1) {
    c.clipped = clipping;
    c.clip = clipping ? currentClip : SDL_Rect{};
    // A pixel's margin round the exact shape: SDL rounds the corners its own way.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    // For x from 10.2 to 20.5, left is 9 and the right edge 22, so the width is 13.
    c.bounds = {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
                static_cast<int>(std::ceil(y1)) + 1 - top};
    // A call wholly outside its clip is still recorded, with empty bounds, so it keeps its place
    // when lists are compared but marks no pixels.
    if (clipping && !SDL_IntersectRect(&c.bounds, &c.clip, &c.bounds)) c.bounds = {};
    commands.push_back(c);
}

void DrawList::fill(const SDL_FRect& to, SDL_Color color) {
    Command c;
    c.kind = Command::Kind::Fill;
    c.color = color;
    c.to = to;
    add(c, to.x, to.y, to.x + to.w, to.y + to.h);
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_FRect& to, SDL_Color color) {
    Command c;
    c.kind = Command::Kind::Copy;
    c.texture = texture;
    c.color = color;
    c.from = from;
    c.to = to;
    // The software renderer cuts the target rect to whole pixels and blits when the sizes agree.
    c.exact = static_cast<int>(to.w) == from.w && static_cast<int>(to.h) == from.h;
    add(c, to.x, to.y, to.x + to.w, to.y + to.h);
}

void DrawList::triangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices,
                         const std::vector<int>& indices) {
    // Also guards the read of vertices[0] below.
    if (vertices.empty() || indices.empty()) return;
    Command c;
    c.kind = Command::Kind::Triangles;
    c.exact = false;
    c.texture = texture;
    // Offsets are stored, not pointers, because the pools may move as they grow. The indices are
    // copied unchanged: they count from this call's own first vertex, which replay passes as the
    // base.
    c.vertex = static_cast<uint32_t>(vertexPool.size());
    c.vertices = static_cast<uint32_t>(vertices.size());
    c.index = static_cast<uint32_t>(indexPool.size());
    c.indices = static_cast<uint32_t>(indices.size());
    vertexPool.insert(vertexPool.end(), vertices.begin(), vertices.end());
    indexPool.insert(indexPool.end(), indices.begin(), indices.end());
    // Every vertex counts, even one no index uses, so the bounds may be too large but not too
    // small.
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    add(c, x0, y0, x1, y1);
}

void DrawList::replay(SDL_Renderer* target, const SDL_Rect* area, size_t from) const {
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    for (size_t i = from; i < commands.size(); ++i) {
        const Command& c = commands[i];
        SDL_Rect clip;
        if (area) {
            // Calls with empty bounds are dropped here too, since an empty rectangle intersects
            // nothing.
            if (!SDL_HasIntersection(&c.bounds, area)) continue;
            clip = *area;
            if (c.clipped && !SDL_IntersectRect(&c.clip, area, &clip)) continue;
            // The clip is the area cut by the call's own clip, so nothing is painted outside the
            // area being redrawn.
            SDL_RenderSetClipRect(target, &clip);
        } else {
            // Null lifts the clip that an earlier call may have set.
            SDL_RenderSetClipRect(target, c.clipped ? &c.clip : nullptr);
        }
        switch (c.kind) {
            case Command::Kind::Fill:
                // Blending an opaque colour gives the colour; SDL's software renderer fills
                // without blending many times faster.
                SDL_SetRenderDrawBlendMode(target,
                                           c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(target, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(target, &c.to);
                break;
            case Command::Kind::Copy:
                // The tint is state of the texture, which other calls may share, so it is set
                // again before each copy.
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_RenderCopyF(target, c.texture, &c.from, &c.to);
                break;
            case Command::Kind::Triangles:
                SDL_RenderGeometry(target, c.texture, vertexPool.data() + c.vertex,
                                   static_cast<int>(c.vertices), indexPool.data() + c.index,
                                   static_cast<int>(c.indices));
                break;
        }
    }
    // Leaves the target unclipped for whoever draws next.
    SDL_RenderSetClipRect(target, nullptr);
}

// For A B C against A B D the answer is 2, which replay takes as `from` to begin at C.
size_t DrawList::commonStart(const DrawList& other) const {
    size_t n = 0;
    while (n < commands.size() && n < other.commands.size() && same(commands[n], other, other.commands[n]))
        ++n;
    return n;
}

bool DrawList::uses(const SDL_Texture* texture) const {
    return std::any_of(commands.begin(), commands.end(), [&](const Command& c) { return c.texture == texture; });
}

void DrawList::keepStart(size_t count) {
    // The min stops resize from adding blank commands. The pools are not cut: the calls kept still
    // point into them, and later triangles go after the leftovers.
    commands.resize(std::min(count, commands.size()));
}

// Textures are compared by pointer, so new pixels written into the same texture do not count as a
// change here.
bool DrawList::same(const Command& a, const DrawList& other, const Command& b) const {
    if (a.kind != b.kind || a.clipped != b.clipped || a.texture != b.texture) return false;
    if (a.clipped && !sameRect(a.clip, b.clip)) return false;
    switch (a.kind) {
        case Command::Kind::Fill:
            return sameColor(a.color, b.color) && sameFRect(a.to, b.to);
        case Command::Kind::Copy:
            return sameColor(a.color, b.color) && sameFRect(a.to, b.to) && sameRect(a.from, b.from);
        case Command::Kind::Triangles:
            // The counts come first, so the comparisons after them read no further than either
            // call's own data. Offsets are left out, as equal shapes may sit at different places
            // in the two pools.
            return a.vertices == b.vertices && a.indices == b.indices &&
                   std::memcmp(vertexPool.data() + a.vertex, other.vertexPool.data() + b.vertex,
                               a.vertices * sizeof(SDL_Vertex)) == 0 &&
                   std::equal(indexPool.begin() + a.index, indexPool.begin() + a.index + a.indices,
                              other.indexPool.begin() + b.index);
    }
    return false;
}

void DrawList::coverInexact(std::vector<SDL_Rect>& rects) const {
    // Repeats until a full pass widens nothing, because a grown rectangle may now cut a call
    // checked earlier. It ends since rectangles only grow, and no further than the calls' bounds
    // reach.
    for (bool grown = true; grown;) {
        grown = false;
        for (const Command& c : commands) {
            if (c.exact || emptyRect(c.bounds)) continue;
            for (size_t i = 0; i < rects.size(); ++i) {
                if (!SDL_HasIntersection(&rects[i], &c.bounds) || inside(rects[i], c.bounds)) continue;
                SDL_Rect wider;
                SDL_UnionRect(&rects[i], &c.bounds, &wider);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(i));
                join(rects, wider);
                grown = true;
                // join has reordered the list, so the index no longer names the same rectangle;
                // the next pass looks at this call again.
                break;
            }
        }
    }
}

std::vector<SDL_Rect> DrawList::changedSince(const DrawList& before, int width, int height) const {
    std::vector<SDL_Rect> rects;
    const std::vector<Command>& was = before.commands;
    // Collapses the list to one rectangle when a 13th separate one appears; later marks can add
    // separate ones again.
    auto mark = [&](const Command& c) {
        join(rects, c.bounds);
        if (rects.size() > kMostRects) {
            SDL_Rect all = rects[0];
            for (const SDL_Rect& r : rects) SDL_UnionRect(&all, &r, &all);
            rects = {all};
        }
    };
    // A pixel outside every marked call's bounds meets the same calls in the same order.
    if (was.size() == commands.size()) {
        // With equal counts the calls are paired by position, so two changes far apart give two
        // small rectangles and leave what lies between alone.
        for (size_t i = 0; i < commands.size(); ++i)
            if (!same(commands[i], before, was[i])) {
                // Both places are marked: the old one must lose its drawing and the new one must
                // gain it.
                mark(was[i]);
                mark(commands[i]);
            }
    } else {
        size_t head = 0, tail = 0;
        while (head < was.size() && head < commands.size() && same(commands[head], before, was[head])) ++head;
        // Subtracting head keeps a call from counting in both runs. From A B C to A X B C, head is
        // 1 and tail 2, so only X is marked.
        while (tail < was.size() - head && tail < commands.size() - head &&
               same(commands[commands.size() - 1 - tail], before, was[was.size() - 1 - tail]))
            ++tail;
        for (size_t i = head; i < was.size() - tail; ++i) mark(was[i]);
        for (size_t i = head; i < commands.size() - tail; ++i) mark(commands[i]);
    }
    if (rects.empty()) return rects;
    // Only whole inexact calls are redrawn: cut, they could sample their source otherwise.
    const SDL_Rect screen{0, 0, width, height};
    // Done before cutting to the screen, since widening can take a rectangle past the edge.
    coverInexact(rects);
    std::vector<SDL_Rect> onScreen;
    // Rectangles wholly off the target are dropped, so the result may be empty although calls
    // differ.
    for (SDL_Rect r : rects)
        if (SDL_IntersectRect(&r, &screen, &r)) onScreen.push_back(r);
    return onScreen;
}

}  // namespace engine
