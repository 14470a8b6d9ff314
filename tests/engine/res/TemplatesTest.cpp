/*
 * Builds node trees from template files and checks both the result and the errors. A good template
 * shows how prefab values and the overrides of the referencing node combine. Bad files must raise
 * a ResourceError that names the file and the place, and must leave no nodes in the scene. A
 * broken scene is tried both by a direct start and by a load that is carried out during a frame.
 */
#include <gtest/gtest.h>

#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"
#include "tests/engine/FixtureHarness.h"

using namespace engine;
using engine::testing::Harness;
using enginetests::fixtures;

TEST(Templates, InstantiateBuildsPrefabsWithOverrides) {
    Harness h(fixtures());
    Node* parent = Node::create("Canvas");
    parent->setSizeDelta({1080, 1920});
    Node* ui = h.engine().resources().instantiate("UI/Good", parent);
    ASSERT_NE(ui, nullptr);
    Node* ok = h.find("Canvas/Good/OkBtn");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->sizeDelta(), Vec2(200, 80)) << "from the prefab";
    EXPECT_EQ(ok->anchoredPosition(), Vec2(0, -300)) << "overridden by the referencing node";
    EXPECT_NE(ok->find("Label"), nullptr);
    // Looked up from Good, not from the canvas; a node that is switched off is still found by
    // path.
    EXPECT_FALSE(h.find("Good/Hidden")->activeSelf());
}

TEST(Templates, BadFilesNameTheFileAndThePlace) {
    struct Case {
        const char* path;
        std::vector<const char*> mustMention;
    };
    const std::vector<Case> cases = {
        {"UI/NotJson", {"UI/NotJson.json:4:18", "not valid JSON"}},
        {"UI/UnknownType", {"UI/UnknownType.json", "/children/1/components/1", "NoSuchWidget"}},
        {"UI/MissingPrefab", {"UI/MissingPrefab.json", "/children/0/prefab", "UI/Widgets/Nowhere"}},
        {"UI/SelfPrefab", {"UI/SelfPrefab", "refers to itself"}},
        {"UI/Absent", {"UI/Absent.json", "not found"}},
        {"Scenes/Broken", {"Scenes/Broken.json", "/roots/0/components/0", "Nope"}},
    };
    Harness h(fixtures());
    for (const auto& c : cases) {
        try {
            h.engine().resources().instantiate(c.path);
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const ResourceError& e) {
            for (const char* part : c.mustMention)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
                    << e.what() << " lacks " << part;
        }
    }
    // Checked after all cases, so a tree left behind by any one of them would show.
    EXPECT_TRUE(h.engine().scenes().roots().empty()) << "nothing half-built stays in the scene";
}

TEST(Templates, ABrokenSceneIsAnErrorNotACrash) {
    Harness h(fixtures());
    EXPECT_THROW(h.engine().start("Broken"), ResourceError);
    // Unlike start, this call does not throw: the load waits for the frame, where no caller is
    // left to catch the error.
    h.engine().scenes().loadScene("Broken");
    h.step();  // logged, the frame loop goes on
    EXPECT_TRUE(h.engine().scenes().roots().empty());
}
