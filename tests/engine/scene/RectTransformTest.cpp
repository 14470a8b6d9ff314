/*
 * Checks how anchors, pivot, size and parent decide where a node lies. The first test works out
 * single rectangles, the next two cover changes of parent and of sibling order, and the last
 * alters one ancestor after another and reads the same leaf each time. Nodes made without a parent
 * serve as roots, and expected positions are measured from the parent's centre.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "tests/engine/FixtureHarness.h"

using namespace engine;
using engine::testing::Harness;
using enginetests::fixtures;

TEST(RectTransform, AnchorsPivotAndSizesPlaceTheRect) {
    Harness h(fixtures());
    Node* parent = Node::create("Parent");
    parent->setSizeDelta({1080, 1920});
    Node* stretch = Node::create("Stretch", parent);
    stretch->setAnchors({0, 0}, {1, 1});
    stretch->setSizeDelta({-100, -200});
    // With anchors at opposite corners the size is the parent's plus the delta: 1080 - 100 = 980
    // and 1920 - 200 = 1720.
    EXPECT_EQ(stretch->size(), Vec2(980, 1720));
    EXPECT_EQ(stretch->localPosition(), Vec2(0, 0));

    Node* corner = Node::create("Corner", parent);
    corner->setAnchors({1, 1}, {1, 1});
    corner->setPivot({1, 1});
    corner->setSizeDelta({100, 50});
    corner->setAnchoredPosition({-10, -20});
    // The parent's upper right corner lies at (540, 960) from its centre; the anchored position
    // takes off 10 and 20.
    EXPECT_EQ(corner->localPosition(), Vec2(530, 940));
    const Rect r = corner->rect();
    // The rectangle is measured from the pivot, here the upper right corner, so it extends to
    // negative coordinates.
    EXPECT_EQ(r, (Rect{-100, -50, 100, 50}));
    // Offsets run from the anchor to the corners: -10 - 100 = -110 and -20 - 50 = -70.
    EXPECT_EQ(corner->offsetMin(), Vec2(-110, -70));
    EXPECT_EQ(corner->offsetMax(), Vec2(-10, -20));
    // Moving the lower left corner 100 further out widens the node from 100 to 200, while the
    // opposite corner stays.
    corner->setOffsetMin({-210, -70});
    EXPECT_EQ(corner->sizeDelta(), Vec2(200, 50));
    EXPECT_EQ(corner->offsetMax(), Vec2(-10, -20));
}

TEST(RectTransform, SetParentKeepsTheWorldPlacement) {
    Harness h(fixtures());
    Node* a = Node::create("A");
    a->setLocalPosition({100, 0});
    a->setLocalScale(2);
    a->setLocalRotation(90);
    Node* b = Node::create("B");
    b->setLocalPosition({10, 10});
    const Vec2 world = b->position();
    b->setParent(a, true);
    EXPECT_NEAR(b->position().x, world.x, 1e-3);
    EXPECT_NEAR(b->position().y, world.y, 1e-3);
    // Under a parent of scale 2 the local scale has to become 0.5 for the world scale to remain 1;
    // the rotation of 90 degrees is countered in the same way.
    EXPECT_NEAR(b->lossyScale().x, 1, 1e-4);
    EXPECT_NEAR(b->rotation(), 0, 1e-3);
    b->setParent(nullptr, false);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_NEAR(b->localScale().x, 0.5, 1e-4) << "without keepWorld the local values stay";
}

TEST(RectTransform, SiblingOrderCanBeChanged) {
    Harness h(fixtures());
    Node* p = Node::create("P");
    Node* a = Node::create("a", p);
    Node* b = Node::create("b", p);
    Node* c = Node::create("c", p);
    // The order is now b, c, a; moving c to the front below makes it c, b, a.
    a->setAsLastSibling();
    EXPECT_EQ(p->child(0), b);
    EXPECT_EQ(p->child(2), a);
    c->setSiblingIndex(0);
    EXPECT_EQ(p->child(0), c);
    EXPECT_EQ(a->siblingIndex(), 2);
}

// Placements are kept between reads; each change of an ancestor must still reach the leaf.
TEST(RectTransform, EveryAncestorChangeReachesALeafReadBefore) {
    Harness h(fixtures());
    Node* top = Node::create("Top");
    top->setSizeDelta({1000, 1000});
    Node* middle = Node::create("Middle", top);
    middle->setAnchors({0, 0}, {1, 1});
    middle->setSizeDelta({0, 0});
    Node* leaf = Node::create("Leaf", middle);
    leaf->setAnchors({1, 1}, {1, 1});
    leaf->setSizeDelta({10, 10});
    Node* other = Node::create("Other");
    other->setLocalPosition({300, 0});
    other->setSizeDelta({1000, 1000});

    // The changes add up, so each expected position builds on the ones before. The leaf starts at
    // (500, 500), the upper right corner of top. Moving top gives 600; doubling its width gives
    // 100 + 1000 = 1100; scaling it by 2 gives 100 + 2000 = 2100 and 1000. Narrowing middle by 200
    // takes 100 local units off its half width, or 200 after scaling: 1900. Under other, middle is
    // 800 wide and unscaled, so the leaf is at 300 + 400 = 700. Its own size stays 10 by 10, as
    // size leaves scale out.
    const struct {
        const char* change;
        void (*apply)(Node* top, Node* middle, Node* other);
        Vec2 leafAt;
        Vec2 leafSize;
    } cases[] = {
        {"top moved",
         [](Node* t, Node*, Node*) {
             t->setLocalPosition({100, 0});
         },
         {600, 500},
         {10, 10}},
        {"top resized",
         [](Node* t, Node*, Node*) {
             t->setSizeDelta({2000, 1000});
         },
         {1100, 500},
         {10, 10}},
        {"top scaled", [](Node* t, Node*, Node*) { t->setLocalScale(2); }, {2100, 1000}, {10, 10}},
        {"middle stretched less",
         [](Node*, Node* m, Node*) {
             m->setSizeDelta({-200, 0});
         },
         {1900, 1000},
         {10, 10}},
        {"middle moved under another parent",
         [](Node*, Node* m, Node* o) { m->setParent(o, false); },
         {700, 500},
         {10, 10}},
    };
    for (const auto& c : cases) {
        (void)leaf->position();  // read, and so kept, before the change
        (void)leaf->size();
        c.apply(top, middle, other);
        EXPECT_EQ(leaf->position(), c.leafAt) << c.change;
        EXPECT_EQ(leaf->size(), c.leafSize) << c.change;
    }
}
