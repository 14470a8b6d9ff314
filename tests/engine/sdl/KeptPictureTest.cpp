/*
 * Checks that redrawing only the changed parts of the screen gives the same picture as drawing it
 * whole. The first test puts one scene through a series of changes; after each, a long-lived
 * renderer updates its own surface, a new renderer draws the scene on a second surface, and the
 * two are compared pixel by pixel. The second test looks beneath this, at the draw lists, and
 * checks which rectangles are reported when two lists of calls differ.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

// A software renderer over pixels laid out as a window's.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Target(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        // If the surface or the renderer cannot be made, the pointer stays null; the constructor
        // reports nothing, so the user has to check.
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Target() {
        // The renderer goes first, because it draws into the surface.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // A copy would destroy the same renderer and surface twice.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
};

Node* image(const std::string& name, Node* parent, Vec2 size, Vec2 pos, const std::string& sprite = "") {
    Node* n = Node::create(name, parent);
    n->setSizeDelta(size);
    n->setAnchoredPosition(pos);
    n->add<Image>()->sprite = sprite;
    return n;
}

Node* text(const std::string& name, Node* parent, Vec2 size, Vec2 pos, const std::string& content) {
    Node* n = Node::create(name, parent);
    n->setSizeDelta(size);
    n->setAnchoredPosition(pos);
    n->add<Text>()->setText(content);
    n->get<Text>()->fontSize = 50;
    return n;
}

// Gives -1 for different sizes, so they never count as equal. Alpha is left out: only red, green
// and blue are compared.
int differingPixels(const CapturedImage& a, const CapturedImage& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return n;
}

// A white corner with no texture position, for triangles drawn without a texture.
SDL_Vertex at(float x, float y) {
    return {{x, y}, {255, 255, 255, 255}, {0, 0}};
}

}  // namespace

// A renderer that keeps its target's pixels redraws only what changed, and a frame that
// changes nothing on the screen draws nothing: after every kind of change, and after every frame
// left alone, its picture is the one a renderer drawing everything afresh makes, to the pixel.
TEST(KeptPicture, EveryFrameIsTheWholeRedrawsPicture) {
    HarnessOptions o;
    o.scene = "";
    Harness h(o);
    // Half of the 1080 by 1920 given to the background below.
    h.platform().info.screenWidth = 540;
    h.platform().info.screenHeight = 960;
    Node* canvas = Node::create("Canvas");
    canvas->add<Canvas>();
    image("Bg", canvas, {1080, 1920}, {}, "common/panel");
    Node* board = Node::create("Board", canvas);
    board->setSizeDelta({1080, 1200});
    std::vector<Node*> tiles;
    // Six columns and four rows, with x from -300 to 300 and y from 300 down to -90. Tiles of 132
    // by 146 stand 120 and 130 apart, so neighbours overlap by 12 and 16 and a wrong drawing order
    // would show in the pixels.
    for (int i = 0; i < 24; ++i) {
        Node* tile = image("Tile" + std::to_string(i), board, {132, 146},
                           {(i % 6 - 2.5f) * 120, 300 - (i / 6) * 130.0f}, "tiles/normalBg");
        image("Face", tile, {108, 108}, {0, 4}, "tiles/" + std::to_string(i % 20));
        tiles.push_back(tile);
    }
    Node* title = text("Title", canvas, {600, 120}, {0, 800}, "Level 12");
    title->add<Outline>();
    Node* squeezed = text("Squeezed", canvas, {200, 80}, {300, 650}, "far too long a line");
    Node* timer = image("Timer", canvas, {200, 200}, {-350, 650});
    auto* radial = timer->get<Image>();
    radial->color = {1, 0, 0, 1};
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->setFillAmount(0.25f);
    Node* bar = image("Bar", canvas, {600, 40}, {0, -420}, "common/white");
    bar->get<Image>()->type = Image::Type::Filled;
    bar->get<Image>()->setFillAmount(0.3f);
    Node* viewport = image("Viewport", canvas, {300, 200}, {0, -650});
    viewport->get<Image>()->color = {0, 0, 1, 1};
    viewport->add<RectMask>();
    // It spans 20 to 220 above the viewport's centre, whose upper edge is at 100, so the mask has
    // something to cut.
    Node* item = image("Item", viewport, {200, 200}, {0, 120}, "common/btn_green");
    Node* row = Node::create("Row", canvas);
    row->setSizeDelta({1080, 200});
    row->setAnchoredPosition({0, -820});
    auto* group = row->add<CanvasGroup>();
    for (int i = 0; i < 3; ++i)
        image("Dot" + std::to_string(i), row, {120, 120}, {(i - 1) * 200.0f, 0}, "common/btn_green");
    Node* layer = Node::create("Layer", canvas);
    layer->setSizeDelta({400, 400});
    auto* layerCanvas = layer->add<Canvas>();
    // Gives the layer a sorting order of its own, which a later change lowers to put it below the
    // rest.
    layerCanvas->overrideSorting = true;
    // Partly transparent: drawn again over its own old pixels it would come out denser, so what
    // lies below must be redrawn first.
    image("Above", layer, {300, 300}, {150, 150}, "common/white")->get<Image>()->color = {0, 1, 0, 0.7f};
    Node* cover = image("Cover", canvas, {1080, 1920}, {});
    cover->get<Image>()->color = {0.2f, 0.2f, 0.2f, 1};
    // Waits switched off until its turn among the changes.
    cover->setActive(false);
    // Set by a change and acted on in the loop, because the renderers are made after the table and
    // the changes cannot reach them.
    bool keeperLost = false;

    // The changes add up: each starts from the scene the ones before it left, so their order
    // matters. The flag is the answer expected from draw, true unless the entry says otherwise. An
    // entry may expect false even though nodes did change, as long as no pixel on the screen
    // differs.
    const struct {
        const char* what;
        std::function<void()> change;
        bool drawn = true;  // the frame draws (and has a picture to present)
    } changes[] = {
        {"nothing", [] {}, false},
        {"a tile moved off the screen",
         [&] {
             // The tile itself is no longer seen, but the place it left has to be redrawn.
             tiles[2]->setAnchoredPosition({2000, 0});
         }},
        {"the tile moved further off the screen",
         [&] {
             // Neither the old place nor the new one is on the screen, so there is nothing to
             // draw.
             tiles[2]->setAnchoredPosition({2400, 0});
         },
         false},
        // Blitted on whole pixels, the tile lands where it was: the same picture, nothing drawn.
        {"a tile moved by a fraction of a pixel",
         [&] {
             tiles[3]->setAnchoredPosition(tiles[3]->anchoredPosition() + Vec2{0.3f, 0});
         },
         false},
        {"a tile flown over others",
         [&] {
             tiles[3]->setAnchoredPosition({-100, -100});
         }},
        {"a tile turned", [&] { tiles[7]->setLocalRotation(20); }},
        {"a turned tile turned further and moved",
         [&] {
             tiles[7]->setLocalRotation(35);
             // The turn and the move fall into one frame, so the area redrawn must cover the old
             // slanted outline as well as the new one.
             tiles[7]->setAnchoredPosition(tiles[7]->anchoredPosition() + Vec2{15, 7});
         }},
        {"a tile shrunk", [&] { tiles[8]->setLocalScale(0.8f); }},
        {"an image's colour",
         [&] {
             tiles[9]->get<Image>()->color = {1, 0.5f, 0.5f, 0.5f};
         }},
        {"a sprite swapped", [&] { tiles[10]->find("Face")->get<Image>()->sprite = "tiles/0"; }},
        {"a group faded", [&] { group->setAlpha(0.4f); }},
        {"a text changed", [&] { title->get<Text>()->setText("Level 13"); }},
        {"a squeezed text changed", [&] { squeezed->get<Text>()->setText("a longer line than before"); }},
        {"fills moved",
         [&] {
             radial->setFillAmount(0.6f);
             bar->get<Image>()->setFillAmount(0.7f);
         }},
        {"a masked item moved",
         [&] {
             // The item now spans -40 to 160 and still sticks out of the mask, so the redrawn part
             // must be clipped too.
             item->setAnchoredPosition({40, 60});
         }},
        {"a tile hidden", [&] { tiles[12]->setActive(false); }},
        {"a tile shown again", [&] { tiles[12]->setActive(true); }},
        {"a tile added",
         [&] {
             // Added at the end, so the indices used by later changes keep their meaning.
             tiles.push_back(image("Extra", board, {132, 146}, {10, 10}, "tiles/normalBg"));
         }},
        {"a tile destroyed", [&] { tiles[14]->destroy(); }},
        {"a tile brought to the front", [&] { tiles[15]->setAsLastSibling(); }},
        {"a layer put below", [&] { layerCanvas->sortingOrder = -5; }},
        {"a cover over everything", [&] { cover->setActive(true); }},
        {"the cover gone", [&] { cover->setActive(false); }},
        {"a tile moved again",
         [&] {
             // Unlike the move by 0.3 above, this one is large enough to change pixels, again from
             // a position with fractions.
             tiles[4]->setAnchoredPosition(tiles[4]->anchoredPosition() + Vec2{-33.7f, 12.2f});
         }},
        {"nothing after a move", [] {}, false},
        {"nothing, but the pixels lost", [&] { keeperLost = true; }},
        {"nothing after the lost pixels", [] {}, false},
    };
    const Vec2 screen = Canvas::screenSize();
    Target kept(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Target afresh(static_cast<int>(screen.x), static_cast<int>(screen.y));
    ASSERT_TRUE(kept.renderer && afresh.renderer) << SDL_GetError();
    // Lives through all the changes, since the picture it keeps from one frame to the next is what
    // is being tested.
    SdlRenderer keeper(kept.renderer);
    EXPECT_TRUE(keeper.draw()) << "the first frame";
    for (const auto& c : changes) {
        c.change();
        if (keeperLost) {
            // What an expose or a capture brings: pixels drawn over, to be drawn whole again.
            SDL_SetRenderDrawColor(kept.renderer, 255, 0, 255, 255);
            // Wipes the surface with magenta behind the keeper's back; any spot it failed to
            // redraw would stand out in the comparison.
            SDL_RenderClear(kept.renderer);
            // The scene has not changed, so without this call the keeper would have no reason to
            // draw and the magenta would stay.
            keeper.invalidate();
            // The loss is a single event; the next entry expects that nothing is drawn.
            keeperLost = false;
        }
        EXPECT_EQ(keeper.draw(), c.drawn) << "after " << c.what;
        const auto got = SdlRenderer::readPixels(kept.renderer);
        // Made anew for each change, it has no earlier picture to rely on and draws the whole
        // scene.
        SdlRenderer whole(afresh.renderer);
        whole.draw();
        const auto want = SdlRenderer::readPixels(afresh.renderer);
        ASSERT_TRUE(got && want);
        EXPECT_EQ(differingPixels(*got, *want), 0) << "after " << c.what;
    }
}

TEST(KeptPicture, OnlyWhatDiffersIsRedrawn) {
    DrawList before, after;
    // Both lists get the same calls, a background and a square, so that later differences come
    // only from what the test alters.
    for (DrawList* l : {&before, &after}) {
        l->fill({0, 0, 540, 960}, {10, 10, 10, 255});
        l->fill({100, 100, 50, 50}, {200, 0, 0, 255});
    }
    EXPECT_TRUE(after.changedSince(before, 540, 960).empty()) << "the same calls";

    after.clear();
    after.fill({0, 0, 540, 960}, {10, 10, 10, 255});
    // The square moves right by 10: it covered 100 to 150 and now covers 110 to 160. The rectangle
    // must therefore span 100 to 160, and with less than 100 of width it may add only a small
    // margin.
    after.fill({110, 100, 50, 50}, {200, 0, 0, 255});
    auto rects = after.changedSince(before, 540, 960);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_LE(rects[0].x, 100);
    EXPECT_GE(rects[0].x + rects[0].w, 160) << "the old place and the new";
    EXPECT_LT(rects[0].w, 100) << "and not the whole screen";

    // Triangles reaching into the change are redrawn whole, never cut.
    const std::vector<SDL_Vertex> wedge{at(140, 80), at(300, 80), at(300, 300)};
    // The wedge is the same in both lists, yet one tip of it reaches into the moved square's area.
    // It spans 140 to 300 across and 80 to 300 down, so the single rectangle has to grow to 300
    // both ways.
    for (DrawList* l : {&before, &after}) l->triangles(nullptr, wedge, {0, 1, 2});
    rects = after.changedSince(before, 540, 960);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_LE(rects[0].x, 140);
    EXPECT_GE(rects[0].x + rects[0].w, 300);
    EXPECT_GE(rects[0].y + rects[0].h, 300);

    // A call added counts as changed where it lies, and nothing else does.
    before.clear();
    after.clear();
    for (DrawList* l : {&before, &after}) {
        l->fill({0, 0, 540, 960}, {10, 10, 10, 255});
        l->fill({100, 100, 50, 50}, {200, 0, 0, 255});
    }
    // Goes into one list only. The square covers 400 to 420 across, so the bounds below leave room
    // for a margin of at most 10 on the left and a width of 30, far from the calls the lists
    // share.
    after.fill({400, 800, 20, 20}, {0, 0, 200, 255});
    rects = after.changedSince(before, 540, 960);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_GE(rects[0].x, 390);
    EXPECT_GE(rects[0].y, 790);
    EXPECT_LE(rects[0].w, 30);
}
