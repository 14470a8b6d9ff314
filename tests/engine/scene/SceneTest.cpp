#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {

std::vector<std::string> g_calls;

/// Records its life-cycle calls as "<node>.<call>".
class Recorder : public Component {
  public:
    ENGINE_COMPONENT_NAME(Recorder)
    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void update() override { ++updates; }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }
    int updates = 0;

  private:
    void log(const char* what) { g_calls.push_back(node()->name() + "." + what); }
};
ENGINE_COMPONENT(Recorder);

HarnessOptions fixtures() {
    HarnessOptions o;
    o.resources = QUORREL_TESTS_DIR "/engine/fixtures/resources";
    o.scene = "";
    return o;
}

Task<void> touchAfterFrames(Ref<Node> node, int frames, std::string* outcome) {
    for (int i = 0; i < frames; ++i) co_await nextFrame();
    *outcome = node->name();  // throws once the node is gone
}

Task<void> countFrames(int* frames) {
    for (;;) {
        co_await nextFrame();
        ++*frames;
    }
}

}  // namespace

TEST(Scene, LifeCycleFollowsTheActiveState) {
    Harness h(fixtures());
    g_calls.clear();
    Node* a = Node::create("A");
    auto* rec = a->add<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.awake", "A.onEnable"}));
    h.step();
    EXPECT_EQ(g_calls.back(), "A.start");
    EXPECT_EQ(rec->updates, 1);
    a->setActive(false);
    h.step(3);
    EXPECT_EQ(rec->updates, 1) << "no update while inactive";
    a->setActive(true);
    h.step();
    EXPECT_EQ(rec->updates, 2);
    a->destroy();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.awake", "A.onEnable", "A.start", "A.onDisable",
                                                 "A.onEnable", "A.onDisable", "A.onDestroy"}));
    EXPECT_TRUE(a->isDestroyed()) << "memory lives to the end of the frame";
    EXPECT_EQ(h.find("A"), nullptr);
}

TEST(Scene, ComponentUnderAnInactiveParentAwakesWhenTheParentActivates) {
    Harness h(fixtures());
    g_calls.clear();
    Node* parent = Node::create("P");
    parent->setActive(false);
    Node* child = Node::create("C", parent);
    child->add<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    parent->setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.awake", "C.onEnable"}));
}

TEST(Scene, SceneReloadKeepsKeptRootsAndEndsEveryoneElseOnce) {
    Harness h(fixtures());
    h.engine().start("Two");
    Node* kept = h.find("Kept");
    Node* doomed = h.find("Doomed");
    ASSERT_TRUE(kept && doomed);
    h.engine().scenes().dontDestroyOnLoad(kept);
    Ref<Node> keptRef = kept, doomedRef = doomed, childRef = h.find("Doomed/Child");
    std::string outcome = "untouched";
    auto waiting = touchAfterFrames(doomedRef, 2, &outcome);
    g_calls.clear();
    h.engine().scenes().loadScene("Two");
    EXPECT_TRUE(doomedRef.alive()) << "the load waits for the end of the frame";
    h.step();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Doomed.onDestroy"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Child.onDestroy"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Doomed.onDisable"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Kept.onDestroy"), 0);
    EXPECT_TRUE(keptRef.alive());
    EXPECT_FALSE(doomedRef.alive());
    EXPECT_FALSE(childRef.alive());
    EXPECT_EQ(doomedRef.tryGet(), nullptr);
    EXPECT_NE(h.find("Doomed"), nullptr) << "the reloaded scene built its roots again";
    h.step(2);
    ASSERT_TRUE(waiting.done());
    EXPECT_TRUE(waiting.failed()) << "the coroutine ended with a missing-reference error";
    EXPECT_THROW(waiting.result(), MissingReferenceError);
    EXPECT_EQ(outcome, "untouched");
}

TEST(Scene, TasksOfADestroyedComponentAreCancelled) {
    Harness h(fixtures());
    Node* n = Node::create("Runner");
    auto* rec = n->add<Recorder>();
    int frames = 0;
    rec->run(countFrames(&frames), "counter");
    h.step(3);
    EXPECT_EQ(frames, 3);
    n->destroy();
    h.step(3);
    EXPECT_LE(frames, 4);
    EXPECT_EQ(h.engine().scheduler().pending(), 0u);
}

TEST(Scene, FindByPathAndDeepFind) {
    Harness h(fixtures());
    Node* root = Node::create("Canvas");
    Node* ui = Node::create("DemoUI", root);
    Node* btn = Node::create("OkBtn", Node::create("Panel", ui));
    EXPECT_EQ(h.find("Canvas/DemoUI/Panel/OkBtn"), btn);
    EXPECT_EQ(h.find("DemoUI/Panel/OkBtn"), btn) << "the first part may name an object anywhere";
    EXPECT_EQ(root->findDeep("OkBtn"), btn);
    EXPECT_EQ(h.find("DemoUI/Missing"), nullptr);
    EXPECT_EQ(btn->path(), "Canvas/DemoUI/Panel/OkBtn");
}

TEST(Scene, FindObjectOfTypeSkipsInactiveObjects) {
    Harness h(fixtures());
    Node* off = Node::create("Off");
    off->add<Recorder>();
    off->setActive(false);
    EXPECT_EQ(findObjectOfType<Recorder>(), nullptr);
    Node* on = Node::create("On");
    auto* rec = on->add<Recorder>();
    EXPECT_EQ(findObjectOfType<Recorder>(), rec);
}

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
