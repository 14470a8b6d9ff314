/*
 * Exercises the life of nodes and components: the order of life-cycle calls, scene reload, task
 * cancellation and lookups. Recorder components append their calls to one shared list, which the
 * tests that compare it clear first. Two small coroutines serve as tasks that outlive a node or
 * never end on their own. Time passes only through the harness's step, so a test can tell what
 * happens at once from what waits for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"
#include "tests/engine/FixtureHarness.h"

using namespace engine;
using engine::testing::Harness;
using enginetests::fixtures;

namespace {

// Shared by all recorders, so calls from different nodes appear in the order in which they
// happened.
std::vector<std::string> g_calls;

/// Records its life-cycle calls as "<node>.<call>".
class Recorder : public Component {
  public:
    ENGINE_COMPONENT_NAME(Recorder)
    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    // Counted and not logged, so that the list does not grow with each frame.
    void update() override { ++updates; }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }
    int updates = 0;

  private:
    void log(const char* what) { g_calls.push_back(node()->name() + "." + what); }
};
// The scene Two builds recorders from its file: the reload test counts their calls without adding
// any itself.
ENGINE_COMPONENT(Recorder);

// The node is held by a Ref, which notices its end, where a plain pointer would dangle. The string
// behind outcome must live as long as the task.
Task<void> touchAfterFrames(Ref<Node> node, int frames, std::string* outcome) {
    for (int i = 0; i < frames; ++i) co_await nextFrame();
    *outcome = node->name();  // throws once the node is gone
}

// Never returns, so it stops only by being cancelled.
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
    // Both calls are made inside add; start waits for the next frame, which also runs the first
    // update.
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
    // The two calls at the end come from destroy itself, before any further frame. A.start appears
    // once, although the node was switched off and on again.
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
    // The calls withheld when the component was added are made by setActive, without a frame in
    // between.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"C.awake", "C.onEnable"}));
}

TEST(Scene, SceneReloadKeepsKeptRootsAndEndsEveryoneElseOnce) {
    Harness h(fixtures());
    h.engine().start("Two");
    Node* kept = h.find("Kept");
    Node* doomed = h.find("Doomed");
    ASSERT_TRUE(kept && doomed);
    h.engine().scenes().dontDestroyOnLoad(kept);
    // The nodes are deleted by the reload, after which their plain pointers must not be used; the
    // references can still be asked whether the node lives.
    Ref<Node> keptRef = kept, doomedRef = doomed, childRef = h.find("Doomed/Child");
    std::string outcome = "untouched";
    // Two frames are more than the node has left, so the task wakes after the node is gone.
    auto waiting = touchAfterFrames(doomedRef, 2, &outcome);
    // Drops the calls made while the scene started, leaving those of the reload.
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
    // The reference belongs to the old node and does not move to the new one of the same name.
    EXPECT_EQ(doomedRef.tryGet(), nullptr);
    EXPECT_NE(h.find("Doomed"), nullptr) << "the reloaded scene built its roots again";
    h.step(2);
    ASSERT_TRUE(waiting.done());
    EXPECT_TRUE(waiting.failed()) << "the coroutine ended with a missing-reference error";
    // Asking for the result throws again the error that ended the task.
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
    // Allows for one last round after the destroy, but a task still running would have reached 6.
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
    // The recorder has already awoken by now, so it is the inactive state alone that hides it from
    // the search.
    off->setActive(false);
    EXPECT_EQ(findObjectOfType<Recorder>(), nullptr);
    Node* on = Node::create("On");
    auto* rec = on->add<Recorder>();
    EXPECT_EQ(findObjectOfType<Recorder>(), rec);
}
