/*
 * Draws small canvases built node by node and judges them by the pixels that come back. A drawing
 * test starts a Harness, hangs image nodes under a Canvas node, captures the screen and samples it
 * at points converted from canvas units to screen pixels. Changes to the nodes therefore have to
 * come before the capture. The glyph test stands apart: it compares the atlases' glyph strings
 * with the font and looks at no pixels.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

HarnessOptions bare() {
    HarnessOptions o;
    o.scene = "";
    return o;
}

// Returns the node rather than its Image, so callers can parent more nodes to it or go on to set
// colour and fill through get<Image>().
Node* image(const char* name, Node* parent, Vec2 size, Vec2 pos, const std::string& sprite = "") {
    Node* n = Node::create(name, parent);
    n->setSizeDelta(size);
    n->setAnchoredPosition(pos);
    n->add<Image>()->sprite = sprite;
    return n;
}

struct Pixel {
    int r, g, b, a;
};
// Reads one pixel from rows of four-byte pixels. Fractions in `p` are cut off and the range is not
// checked, so the point must lie within the image. With a width of 1080, (540, 960) gives index
// (960 * 1080 + 540) * 4 = 4149360.
Pixel at(const CapturedImage& img, Vec2 p) {
    const size_t i = (static_cast<size_t>(p.y) * img.width + static_cast<size_t>(p.x)) * 4;
    return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

// Share of pixels of two squares (top-left corners `a` and `b`) that differ clearly.
double difference(const CapturedImage& img, Vec2 a, Vec2 b, int side) {
    int differ = 0;
    for (int dy = 0; dy < side; ++dy)
        for (int dx = 0; dx < side; ++dx) {
            const Vec2 d{static_cast<float>(dx), static_cast<float>(dy)};
            const Pixel p = at(img, a + d), q = at(img, b + d);
            // The comparison yields 0 or 1, which is added to the count. The three colour
            // differences are summed first, so 60 is out of a possible 765; alpha is left out.
            differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    // The cast keeps this from being a whole-number division, which would give 0 for anything
    // short of a full difference. `side` must be above zero.
    return static_cast<double>(differ) / (side * side);
}

}  // namespace

TEST(Render, EveryTileTypeHasItsOwnFace) {
    Harness h(bare());
    Node* canvas = Node::create("Canvas");
    canvas->add<Canvas>();
    image("Bg", canvas, {1080, 1920}, {}, "common/panel");
    // Seven tiles a row, four rows: the board's size, one tile per type.
    constexpr float kW = 132, kH = 146;
    for (int type = 0; type < 28; ++type) {
        // The column runs from -3 to 3, which centres the row; type / 7 drops the remainder and
        // gives the row. Type 0 lands at (-432, 300) and type 27 at (432, -174).
        const Vec2 pos{(type % 7 - 3) * (kW + 12), 300 - (type / 7) * (kH + 12)};
        Node* tile = image(("Tile" + std::to_string(type)).c_str(), canvas, {kW, kH}, pos, "tiles/normalBg");
        image("Face", tile, {108, 108}, {0, 4}, "tiles/" + std::to_string(type));
    }
    ASSERT_TRUE(h.screenshot(h.shot("tiles.png")));
    const auto img = h.platform().captureScreen();
    ASSERT_TRUE(img);
    std::vector<Vec2> corners;
    for (int type = 0; type < 28; ++type) {
        const Vec2 c = h.screenCenter(h.find("Canvas/Tile" + std::to_string(type)));
        // The square is centred on the tile while the face sits 4 units off centre. That shift is
        // the same for all 28 tiles, so like is still compared with like.
        corners.push_back(c - Vec2{54, 54});
    }
    // Each pair is compared once, 378 in all. Of the 108 * 108 = 11664 pixels in a square, at
    // least 1750 must differ for a pair to pass.
    for (int a = 0; a < 28; ++a)
        for (int b = a + 1; b < 28; ++b)
            EXPECT_GT(difference(*img, corners[a], corners[b], 108), 0.15)
                << "tiles " << a << " and " << b << " look alike";
}

TEST(Render, ScreenshotDrawsFillsMasksTextsAndMissingSprites) {
    Harness h(bare());
    Node* canvas = Node::create("Canvas");
    canvas->add<Canvas>();
    image("Bg", canvas, {1080, 1920}, {}, "common/white");
    Node* btn = image("Btn", canvas, {360, 130}, {0, 500}, "common/btn_green");
    Node* label = Node::create("Label", btn);
    // Anchors at opposite corners with a zero size delta stretch the label over the whole button.
    label->setAnchors({0, 0}, {1, 1});
    label->setSizeDelta({0, 0});
    label->add<Text>()->setText("Play");
    label->get<Text>()->fontSize = 60;
    label->add<Outline>();
    // A radial timer a quarter full, clockwise from the top: only its top-right quarter shows.
    Node* timer = image("Timer", canvas, {300, 300}, {0, 0});
    auto* fill = timer->get<Image>();
    fill->color = {1, 0, 0, 1};
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = 2;
    fill->setFillAmount(0.25f);
    // A child outside its masked viewport is cut away.
    Node* viewport = image("Viewport", canvas, {200, 200}, {0, -500});
    viewport->get<Image>()->color = {0, 0, 1, 1};
    viewport->add<RectMask>();
    // The item's centre is on the viewport's top edge: the viewport covers y -600 to -400 and the
    // item -500 to -300, so only its lower half may show.
    image("Item", viewport, {200, 200}, {0, 100})->get<Image>()->color = {0, 1, 0, 1};
    image("Missing", canvas, {400, 160}, {0, -800}, "common/no_such_sprite");

    const auto file = h.shot("widgets.png");
    ASSERT_TRUE(h.screenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << "the PNG reads back";
    EXPECT_EQ(loaded->w, 1080);
    EXPECT_EQ(loaded->h, 1920);
    SDL_FreeSurface(loaded);

    const auto img = h.platform().captureScreen();
    ASSERT_TRUE(img);
    auto screen = [&](Vec2 canvasPos) { return Canvas::worldToScreen(canvasPos * Canvas::kWorldScale); };
    // These points are the middles of two opposite quarters of the 300-wide timer. Red has almost
    // no green, so the green channel tells the fill from the white background.
    const Pixel topRight = at(*img, screen({75, 75})), bottomLeft = at(*img, screen({-75, -75}));
    EXPECT_GT(topRight.r, 200);
    EXPECT_LT(topRight.g, 60);
    EXPECT_GT(bottomLeft.g, 200) << "the unfilled part shows the background";
    // y -450 is in both the viewport and the item; y -350 is in the item alone. There, high red as
    // well as high green means white background, since the item's own green has no red.
    const Pixel inside = at(*img, screen({0, -450})), outside = at(*img, screen({0, -350}));
    EXPECT_GT(inside.g, 200);
    EXPECT_LT(inside.b, 60) << "the item covers the viewport where they overlap";
    EXPECT_GT(outside.r, 200) << "and nothing of it is drawn beyond the mask";
    EXPECT_GT(outside.g, 200);
    // The node spans x -200 to 200, so this samples 10 units in from its left edge. Any colour
    // clearly off white will do.
    const Pixel missing = at(*img, screen({-190, -800}));
    EXPECT_FALSE(missing.r > 240 && missing.g > 240 && missing.b > 240) << "a missing sprite is still drawn";
}

TEST(Render, EveryGlyphOfTheAtlasesIsInTheFont) {
    Harness h(bare());
    SdlFonts fonts;
    auto* font = fonts.font(32);
    ASSERT_NE(font, nullptr) << SdlFonts::fontFile();
    for (const char* atlas : {"tiles", "common"}) {
        auto a = Resources::current().atlas(atlas);
        ASSERT_TRUE(a) << atlas;
        for (const auto& [name, sprite] : a->sprites) {
            const std::string& g = sprite.glyph;
            // The step is at the foot of the loop, because a character takes one to four bytes. A
            // sprite with an empty glyph passes straight through.
            for (size_t i = 0; i < g.size();) {
                const unsigned char c = g[i];
                // The lead byte alone tells how long the UTF-8 sequence is, so the glyph strings
                // must be well formed.
                const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
                // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two,
                // three or four bytes. Each later byte adds six bits, so E2 98 85 goes 0x2, 0x98,
                // 0x2605.
                uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
                for (int k = 1; k < n; ++k) cp = (cp << 6) | (g[i + k] & 0x3F);
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
                    << atlas << "/" << name << " U+" << std::hex << cp;
                i += n;
            }
        }
    }
}

// Upright sprites take SDL's copy, turned ones its triangles: both show the sprite in the
// image's colour and alpha.
TEST(Render, TintAndAlphaAreTheSameUprightAndTurned) {
    Harness h(bare());
    Node* canvas = Node::create("Canvas");
    canvas->add<Canvas>();
    image("Bg", canvas, {1080, 1920}, {}, "common/white")->get<Image>()->color = {0, 0, 1, 1};
    Node* upright = image("Upright", canvas, {300, 300}, {0, 400}, "common/white");
    Node* turned = image("Turned", canvas, {300, 300}, {0, -400}, "common/white");
    turned->setLocalRotation(30);
    for (Node* n : {upright, turned}) n->get<Image>()->color = {1, 0, 0, 0.5f};

    const auto img = h.platform().captureScreen();
    ASSERT_TRUE(img);
    auto screen = [&](Vec2 canvasPos) { return Canvas::worldToScreen(canvasPos * Canvas::kWorldScale); };
    for (const Vec2 centre : {Vec2{0, 400}, Vec2{0, -400}}) {
        const Pixel p = at(*img, screen(centre));
        // Half of red over opaque blue leaves about 128 red and 127 blue; the margin of 3 allows
        // for rounding. A path that ignored alpha would give 255 red.
        EXPECT_NEAR(p.r, 128, 3) << "at y " << centre.y;
        EXPECT_LT(p.g, 5) << "at y " << centre.y;
        EXPECT_NEAR(p.b, 127, 3) << "at y " << centre.y;
    }
    // The upright sprite covers y 250 to 550, so y 200 is 50 units below it.
    EXPECT_GT(at(*img, screen({0, 200})).b, 240) << "nothing drawn beyond the upright sprite";
}

// Whatever lies under a full-screen plain colour is skipped, unless some of it shows through.
TEST(Render, WhatShowsThroughACoverIsStillDrawn) {
    // `shape` alters the opaque blue cover for its case; the lambdas capture nothing, so they
    // convert to plain function pointers.
    const struct {
        const char* cover;
        void (*shape)(Node* cover);
        bool redShows;
    } cases[] = {
        {"opaque", [](Node*) {}, false},
        {"half see-through", [](Node* c) { c->get<Image>()->color.a = 0.5f; }, true},
        {"filled a third",
         [](Node* c) {
             auto* i = c->get<Image>();
             i->type = Image::Type::Filled;
             i->fillMethod = Image::FillMethod::Vertical;
             i->fillOrigin = 1;  // from the top, away from the red square
             // 0.3 of 1920 is 576 units, so the cover is drawn only from y 960 down to 384, far
             // above the red square.
             i->setFillAmount(0.3f);
         },
         true},
        {"short of the bottom",
         [](Node* c) {
             // Still centred, the cover now spans y -500 to 500 and misses the red square at -800
             // to -600.
             c->setSizeDelta({1080, 1000});
         },
         true},
    };
    for (const auto& c : cases) {
        Harness h(bare());
        Node* canvas = Node::create("Canvas");
        canvas->add<Canvas>();
        image("Red", canvas, {200, 200}, {0, -700})->get<Image>()->color = {1, 0, 0, 1};
        Node* cover = image("Cover", canvas, {1080, 1920}, {0, 0});
        cover->get<Image>()->color = {0, 0, 1, 1};
        // This has to follow the colour assignment: the see-through case changes only alpha, and
        // setting the colour afterwards would make the cover opaque again.
        c.shape(cover);
        const auto img = h.platform().captureScreen();
        ASSERT_TRUE(img);
        const Pixel p = at(*img, Canvas::worldToScreen(Vec2{0, -700} * Canvas::kWorldScale));
        // A half see-through cover leaves red at about 128 and an opaque one at 0, so 100
        // separates the two.
        EXPECT_EQ(p.r > 100, c.redShows) << c.cover << ": red " << p.r;
    }
}
