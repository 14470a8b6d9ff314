#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "ui/BaseUI.h"

namespace {

/// Every screen template of the game: it builds without an error (so every child its screen
/// binds by name exists), its root is a BaseUI, and where it has an animator, the states the
/// screen framework plays ("Open", "Close") are either present or absent on purpose.
class TemplateCheck : public ::testing::TestWithParam<std::string> {};

std::vector<std::string> screenTemplates() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(QUORREL_RESOURCES_DIR "/UI"))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_P(TemplateCheck, BuildsWithEveryBindingAndABaseUIRoot) {
    engine::testing::Harness h({.scene = ""});
    engine::Node* canvas = engine::Node::create("Canvas");
    canvas->add<engine::Canvas>();
    engine::Log::clearMemory();
    engine::Log::setStderr(false);
    engine::Node* root = nullptr;
    EXPECT_NO_THROW(root = h.engine().resources().instantiate("UI/" + GetParam(), canvas));
    h.step(2);
    engine::Log::setStderr(true);
    for (const auto& line : engine::Log::memory())
        EXPECT_NE(line.level, engine::LogLevel::Error) << GetParam() << ": " << line.message;
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->get<Vastrel::UI::BaseUI>(), nullptr)
        << GetParam() << " has no screen component on its root";
    if (auto* animator = root->get<engine::Animator>()) {
        for (const char* state : {"Open", "Close"})
            if (!animator->hasState(state))
                std::printf("%s: no \"%s\" state (plays without)\n", GetParam().c_str(), state);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateCheck, ::testing::ValuesIn(screenTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
