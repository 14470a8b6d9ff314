/*
 * Checks the UI layer from canvas coordinates to clicks, drags, masks, layout and text measures.
 * Most tests put a Screen, a canvas with one button, under a fresh Harness, then either tap by
 * node path or cast a ray at a world position. Which node is hit depends on sibling order, sorting
 * canvases, masks and groups, and a hit on something else makes the tap itself report a failure.
 * The Harness is declared before the Screen in each test.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiTree.h"
#include "tests/engine/ui/UiTestHelpers.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

using uitest::bare;
using uitest::box;

// The click callback holds `this`, so a Screen must stay where it was built while its button can
// still be clicked.
struct Screen {
    Node* canvas;
    Node* button;
    int clicks = 0;
    Screen() {
        canvas = Node::create("Canvas");
        canvas->add<Canvas>();
        button = box("OkBtn", canvas, {300, 120}, {0, -200});
        button->add<Button>()->onClick.add([this] { ++clicks; });
        Node* label = Node::create("Label", button);
        label->add<Text>()->setText("OK");
    }
};

// Counts the drag callbacks and sums their movement, so a test can tell how much of a drag was
// delivered.
class Dragger : public Component, public DragHandler {
  public:
    void onBeginDrag(PointerEventData&) override { ++begins; }
    void onDrag(PointerEventData& e) override { total += e.delta; }
    void onEndDrag(PointerEventData&) override { ++ends; }
    int begins = 0, ends = 0;
    Vec2 total;
};

}  // namespace

TEST(Ui, RootCanvasMapsTheReferenceScreenToWorldUnits) {
    Harness h(bare());
    Screen s;
    EXPECT_EQ(s.canvas->size(), Vec2(1080, 1920));
    EXPECT_NEAR(s.button->position().y, -2.0f, 1e-5) << "canvas units × 0.01";
    const Vec2 c = h.screenCenter(s.button);
    EXPECT_NEAR(c.x, 540, 1e-3);
    // 960 is the middle of the screen, and screen y grows downwards: 200 units below it is 1160.
    EXPECT_NEAR(c.y, 1160, 1e-3);
    h.platform().info.screenWidth = 540;
    h.platform().info.screenHeight = 1200;  // taller than 9:16: letter-boxed top and bottom
    // The smaller ratio wins: 540 / 1080 is 0.5, while 1200 / 1920 would be 0.625.
    EXPECT_NEAR(Canvas::screenScale(), 0.5f, 1e-6);
    const Vec2 back = Canvas::screenToWorld(Canvas::worldToScreen({1.5f, -3.0f}));
    EXPECT_NEAR(back.x, 1.5f, 1e-5);
    EXPECT_NEAR(back.y, -3.0f, 1e-5);
}

TEST(Ui, TapClicksAButtonThroughItsLabel) {
    Harness h(bare());
    Screen s;
    EXPECT_TRUE(h.tap("Canvas/OkBtn"));
    EXPECT_EQ(s.clicks, 1);
    s.button->get<Button>()->interactable = false;
    h.tap("Canvas/OkBtn");
    EXPECT_EQ(s.clicks, 1) << "a non-interactable button ignores clicks";
    s.button->get<Button>()->interactable = true;
    // The button itself is interactable again, so the group alone must be what stops the click.
    s.button->add<CanvasGroup>()->interactable = false;
    h.tap("Canvas/OkBtn");
    EXPECT_EQ(s.clicks, 1) << "so does one under a non-interactable group";
}

TEST(Ui, ATapThatHitsABlockerFailsNamingIt) {
    Harness h(bare());
    Screen s;
    // Created after the button, the blocker is a later sibling and lies on top of it.
    Node* blocker = box("Musk", s.canvas, {1080, 1920});
    blocker->get<Image>()->color.a = 0;  // invisible, still catches taps
    EXPECT_EQ(h.hitTest("Canvas/OkBtn"), blocker);
    EXPECT_NONFATAL_FAILURE(h.tap("Canvas/OkBtn"), "tap Canvas/OkBtn hit Canvas/Musk");
    EXPECT_EQ(s.clicks, 0);
    blocker->add<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_TRUE(h.tap("Canvas/OkBtn"));
    EXPECT_EQ(s.clicks, 1);
}

TEST(Ui, ANodeLiftedIntoItsOwnCanvasRisesAboveABlocker) {
    Harness h(bare());
    Screen s;
    box("Musk", s.canvas, {1080, 1920})->add<Canvas>()->overrideSorting = true;
    h.find("Canvas/Musk")->get<Canvas>()->sortingOrder = 10;
    EXPECT_EQ(h.hitTest("Canvas/OkBtn")->name(), "Musk");
    auto* lifted = s.button->add<Canvas>();  // what the tutorial does to the button it points at
    lifted->overrideSorting = true;
    lifted->sortingOrder = 20;
    EXPECT_EQ(h.hitTest("Canvas/OkBtn"), s.button);
    EXPECT_TRUE(h.tap("Canvas/OkBtn"));
    // Without its own canvas the button sorts with its parent's again, below order 10.
    s.button->removeComponent(lifted);
    EXPECT_EQ(h.hitTest("Canvas/OkBtn")->name(), "Musk");
}

TEST(Ui, AReleaseAwayFromThePressedButtonIsNoClick) {
    Harness h(bare());
    Screen s;
    // At y 500 it is well clear of the button, which spans -260 to -140.
    box("Elsewhere", s.canvas, {100, 100}, {0, 500});
    ASSERT_TRUE(h.press("Canvas/OkBtn"));
    h.release("Canvas/Elsewhere");
    EXPECT_EQ(s.clicks, 0);
}

TEST(Ui, ADragCancelsTheClickAndReachesTheDragHandler) {
    Harness h(bare());
    Screen s;
    // The handler sits on the canvas, not on the button, so the drag has to find it further up the
    // tree.
    auto* dragger = s.canvas->add<Dragger>();
    box("Bg", s.canvas, {1080, 1920})->setSiblingIndex(0);
    ASSERT_TRUE(h.drag("Canvas/OkBtn", 40, 0, 0.1));
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(dragger->begins, 1);
    EXPECT_EQ(dragger->ends, 1);
    // Five sixths of the 40 is about 33.33: the first sixth is moved before the drag begins and is
    // not delivered.
    EXPECT_NEAR(dragger->total.x, 40.0f * 5 / 6, 1e-3)
        << "every move from the one that crossed the threshold";
}

TEST(Ui, MasksClipTaps) {
    Harness h(bare());
    Screen s;
    Node* viewport = box("Viewport", s.canvas, {200, 200}, {0, 400});
    viewport->add<RectMask>();
    // In canvas units the viewport spans y 300 to 500 and the item 500 to 600.
    Node* item = box("Item", viewport, {100, 100}, {0, 150});  // outside the viewport
    Node* behind = box("Behind", s.canvas, {1080, 300}, {0, 550});
    // First among the siblings, so it is hit only where nothing above it takes the ray. It spans y
    // 400 to 700, which includes the item's centre at 550.
    behind->setSiblingIndex(0);
    EXPECT_EQ(UiTree::raycast(item->position()), behind);
    item->setAnchoredPosition({0, 0});
    EXPECT_EQ(UiTree::raycast(item->position()), item);
}

TEST(Ui, AFoldedNodeTakesNoTaps) {
    Harness h(bare());
    Screen s;
    Node* behind = box("Behind", s.canvas, {1080, 1920});
    behind->setSiblingIndex(0);
    Node* folded = box("Folded", s.canvas, {100, 100}, {0, 400});
    // A zero on either axis leaves no area and a transform that cannot be inverted, so each axis
    // is tried alone as well as both together.
    for (Vec2 scale : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 0}}) {
        folded->setLocalScale(scale);
        EXPECT_EQ(UiTree::raycast({0, 0}), behind) << "far from it";
        EXPECT_EQ(UiTree::raycast(folded->position()), behind) << "at its own place";
    }
    // Unfolded, the same point hits the node, which shows that the scale was what kept it out.
    folded->setLocalScale(1);
    EXPECT_EQ(UiTree::raycast(folded->position()), folded);
}

TEST(Ui, AlphaAndFillClamp) {
    Harness h(bare());
    Screen s;
    auto* img = s.button->get<Image>();
    img->setFillAmount(1.7f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
    img->setFillAmount(-0.2f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.0f);
    img->setAlpha(3);
    EXPECT_FLOAT_EQ(img->alpha(), 1.0f);
    auto* group = s.canvas->add<CanvasGroup>();
    group->setAlpha(-1);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    group->setAlpha(0.5f);
    img->setAlpha(0.5f);
    for (auto& e : UiTree::entries()) {
        if (e.node == s.button) {
            // 0.5 from the canvas group times 0.5 from the image.
            EXPECT_FLOAT_EQ(e.alpha, 0.25f) << "alpha multiplies down the tree";
        }
    }
}

TEST(Ui, LayoutGroupsPlaceTheirChildren) {
    Harness h(bare());
    Screen s;
    Node* row = Node::create("Row", s.canvas);
    row->setSizeDelta({600, 100});
    auto* hl = row->add<HorizontalLayoutGroup>();
    hl->spacing = 10;
    hl->padding = {20, 0, 0, 0};
    for (const char* n : {"A", "B", "C"}) box(n, row, {100, 100});
    Node* grid = Node::create("Grid", s.canvas);
    grid->setSizeDelta({330, 400});
    auto* gl = grid->add<GridLayoutGroup>();
    gl->cellSize = {100, 50};
    gl->spacing = {10, 5};
    for (int i = 0; i < 5; ++i) box("g", grid, {1, 1});
    // No frame is stepped in this test, so the layout is run by hand before positions are read.
    LayoutGroup::forceLayout();
    // Row: upper-left aligned, 20 padding, 100 wide, 10 apart; child centres measured from the row's centre.
    EXPECT_NEAR(row->find("A")->localPosition().x, -300 + 20 + 50, 1e-3);
    // Two cells of 100 plus 10 spacing come before C, which puts its centre at -10.
    EXPECT_NEAR(row->find("C")->localPosition().x, -300 + 20 + 2 * 110 + 50, 1e-3);
    // Three cells and two gaps take 320 of the 330; a fourth would need 430.
    EXPECT_EQ(gl->columnCount(), 3);
    // The fifth child is in the second column of the second row, with its centre at (-5, 120).
    EXPECT_NEAR(grid->child(4)->localPosition().x, -165 + 110 + 50, 1e-3);
    EXPECT_NEAR(grid->child(4)->localPosition().y, 200 - 55 - 25, 1e-3);
    // The grid replaces the child's own size of 1 by 1 with the cell size.
    EXPECT_EQ(grid->child(4)->sizeDelta(), Vec2(100, 50));
}

TEST(Ui, TextMetricsAreDeterministic) {
    Harness h(bare());
    Screen s;
    auto* t = s.button->find("Label")->get<Text>();
    t->fontSize = 40;
    t->setText("<color=#ff0000>Hello</color>");
    // Only the five letters count, not the colour tags: 5 * 22 = 110.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 5 * 0.55f * 40);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 1.2f * 40);
    s.button->find("Label")->setSizeDelta({200, 200});
    t->setText("one two three four five");  // 23 glyphs; 9 fit in a line of 200
    // A glyph is 22 wide, so the lines are "one two", "three" and "four five"; "three four" would
    // need ten glyphs.
    EXPECT_EQ(t->lineCount(), 3);
}
