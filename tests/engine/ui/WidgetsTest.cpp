/*
 * Drives the scroll, toggle, slider and text input widgets through the harness as a user would,
 * and compares their values with the callbacks they send. The tests build their widgets on a fresh
 * canvas and look them up by path, so the node names matter.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestHelpers.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

using uitest::bare;
using uitest::box;

Node* canvas() {
    Node* c = Node::create("Canvas");
    c->add<Canvas>();
    return c;
}

/// Three pages of 600 side by side in a 600-wide viewport.
struct Pager {
    Node* view;
    Node* content;
    ScrollRect* scroll;
    explicit Pager(Node* parent) {
        view = box("Pager", parent, {600, 400});
        view->add<RectMask>();
        content = Node::create("Content", view);
        // Anchored and pivoted at the top left, the content starts at x 0 and goes negative as it
        // scrolls: -600 shows the second page, -1200 the third.
        content->setAnchors({0, 1}, {0, 1});
        content->setPivot({0, 1});
        content->setSizeDelta({1800, 400});
        // Positions are measured from the content's centre, 900 in from its left edge, so the
        // pages sit at -600, 0 and 600.
        for (int i = 0; i < 3; ++i) box("Page", content, {600, 400}, {300.0f + 600 * i - 900, 0});
        scroll = view->add<ScrollRect>();
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->setContent(content);
    }
};

}  // namespace

TEST(Widgets, ADragMovesAHorizontalScrollRectAndItStaysInBounds) {
    Harness h(bare());
    Pager p(canvas());
    EXPECT_FLOAT_EQ(p.scroll->horizontalNormalizedPosition(), 0.0f);
    int changes = 0;
    p.scroll->onValueChanged.add([&](Vec2) { ++changes; });
    ASSERT_TRUE(h.drag("Canvas/Pager", -300, 0, 0.25));
    // The content is 1800 wide in a 600-wide view, which leaves 1200 to scroll.
    EXPECT_NEAR(p.scroll->horizontalNormalizedPosition(), 0.25f, 0.01f) << "300 of the 1200 it can move";
    EXPECT_GT(changes, 0);
    h.step(120);  // inertia glides on, but never past the end
    EXPECT_LE(p.scroll->horizontalNormalizedPosition(), 1.0f);
    // Ends any glide left from the drag, so that it cannot add to the position set next.
    p.scroll->stopMovement();
    p.scroll->setHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(p.content->anchoredPosition().x, -1200, 1e-3);
    // Pulls further left from the last page, where there is nothing more to show.
    h.drag("Canvas/Pager", -500, 0, 0.1);
    EXPECT_NEAR(p.content->anchoredPosition().x, -1200, 1e-3) << "clamped at the last page";
}

TEST(Widgets, TogglesFlipOnClickAndCanBeSetSilently) {
    Harness h(bare());
    Node* t = box("Switch", canvas(), {200, 100});
    Node* mark = box("Mark", t, {50, 50});
    auto* toggle = t->add<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.add([&](bool on) { seen.push_back(on); });
    toggle->setIsOnWithoutNotify(true);
    EXPECT_TRUE(seen.empty());
    h.tap("Canvas/Switch");
    EXPECT_FALSE(toggle->isOn());
    // A single entry: the silent change to true is not in the list, and the tap flips the toggle
    // back to false.
    EXPECT_EQ(seen, std::vector<bool>{false});
    (void)mark;
}

TEST(Widgets, SlidersClampAndFollowThePointer) {
    Harness h(bare());
    Node* s = box("Slider", canvas(), {400, 40});
    Node* fill = box("Fill", s, {0, 0});
    // Stretched anchors tie the fill to the slider's own rect, as its size delta is zero.
    fill->setAnchors({0, 0}, {1, 1});
    auto* slider = s->add<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->setValue(42);
    // 42 is above maxValue and is cut to 10.
    EXPECT_FLOAT_EQ(slider->value(), 10);
    h.tap("Canvas/Slider");  // the middle
    // Half of the range up to 10.
    EXPECT_FLOAT_EQ(slider->value(), 5);
}

TEST(Widgets, TypedTextReachesTheFocusedFieldAndEndsTheEdit) {
    Harness h(bare());
    Node* c = canvas();
    Node* f = box("Cash", c, {400, 80});
    Node* label = Node::create("Text", f);
    label->add<Text>();
    auto* field = f->add<InputField>();
    field->characterLimit = 5;
    field->contentType = InputField::ContentType::Integer;
    std::string ended;
    field->onEndEdit.add([&](const std::string& s) { ended = s; });
    ASSERT_TRUE(h.typeText("Canvas/Cash", "12a3456"));
    // The letter is dropped without using up the limit, so the 5 still fits and only the 6 is
    // refused.
    EXPECT_EQ(field->text(), "12345") << "digits only, at most five";
    EXPECT_EQ(label->get<Text>()->text(), "12345");
    EXPECT_TRUE(field->isFocused());
    // Key code 8 is backspace and 13 is return. Backspace edits the text and keeps the focus,
    // while return ends the edit and sends the final text.
    h.keyDown(8);
    EXPECT_EQ(field->text(), "1234");
    h.keyDown(13);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "1234");
}
