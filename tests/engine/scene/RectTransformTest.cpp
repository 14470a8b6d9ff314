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
    EXPECT_EQ(stretch->size(), Vec2(980, 1720));
    EXPECT_EQ(stretch->localPosition(), Vec2(0, 0));

    Node* corner = Node::create("Corner", parent);
    corner->setAnchors({1, 1}, {1, 1});
    corner->setPivot({1, 1});
    corner->setSizeDelta({100, 50});
    corner->setAnchoredPosition({-10, -20});
    EXPECT_EQ(corner->localPosition(), Vec2(530, 940));
    const Rect r = corner->rect();
    EXPECT_EQ(r, (Rect{-100, -50, 100, 50}));
    EXPECT_EQ(corner->offsetMin(), Vec2(-110, -70));
    EXPECT_EQ(corner->offsetMax(), Vec2(-10, -20));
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
    a->setAsLastSibling();
    EXPECT_EQ(p->child(0), b);
    EXPECT_EQ(p->child(2), a);
    c->setSiblingIndex(0);
    EXPECT_EQ(p->child(0), c);
    EXPECT_EQ(a->siblingIndex(), 2);
}
