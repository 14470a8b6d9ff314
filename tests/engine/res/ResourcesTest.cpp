#include <gtest/gtest.h>

#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::HarnessOptions;

namespace {
HarnessOptions fixtures() {
    HarnessOptions o;
    o.resources = QUORREL_TESTS_DIR "/engine/fixtures/resources";
    o.scene = "";
    return o;
}
}  // namespace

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
    EXPECT_TRUE(h.engine().scenes().roots().empty()) << "nothing half-built stays in the scene";
}

TEST(Templates, ABrokenSceneIsAnErrorNotACrash) {
    Harness h(fixtures());
    EXPECT_THROW(h.engine().start("Broken"), ResourceError);
    h.engine().scenes().loadScene("Broken");
    h.step();  // logged, the frame loop goes on
    EXPECT_TRUE(h.engine().scenes().roots().empty());
}

TEST(ResourcesByPath, TextSpritesAndClips) {
    Harness h(fixtures());
    auto& res = h.engine().resources();
    EXPECT_TRUE(res.text("Settings/build").has_value());
    EXPECT_FALSE(res.text("../engine/TaskTest.cpp").has_value()) << "paths never leave the folder";
    const SpriteDef* pill = res.sprite("Common/pill");
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->kind, SpriteDef::Kind::Rounded);
    EXPECT_FLOAT_EQ(pill->color.b, 0.8f);
    EXPECT_EQ(res.sprite("Common/none"), nullptr);
    auto clip = res.audioClip("Audio/Sound/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length, 1.25);
    EXPECT_EQ(clip->name, "click");

    auto pending = res.textAsync("Settings/build");
    EXPECT_FALSE(pending.done()) << "asynchronous loads complete on a later frame";
    h.step();
    ASSERT_TRUE(pending.done());
    EXPECT_TRUE(pending.result().has_value());
}
