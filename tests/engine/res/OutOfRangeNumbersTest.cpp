/*
 * Feeds numbers too large for a double or a float to the template and animator loaders and expects
 * a ResourceError that tells where the number stands. Templates are read from fixture files;
 * animators come from a fixture file and from inline text. Each case passes if the error is thrown
 * and expectMentions finds the required parts in its message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/res/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/FixtureHarness.h"

using namespace engine;
using engine::testing::Harness;
using enginetests::fixtures;

namespace {

// Looks for each part separately, so neither their order nor the wording between them matters.
void expectMentions(const ResourceError& e, const std::vector<std::string>& parts) {
    for (const auto& part : parts)
        EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what() << " lacks " << part;
}

}  // namespace

TEST(OutOfRangeNumbers, ATemplateNumberBeyondDoubleOrFloatIsAResourceErrorWithItsPlace) {
    struct Case {
        const char* path;
        std::vector<std::string> mustMention;
    };
    // 1e400 is beyond a double, whose largest value is about 1.8e308, so parsing fails and the
    // place is a line number. 1e39 fits a double but not a float, which ends near 3.4e38; it is
    // refused after parsing, when the place is a path inside the JSON.
    const std::vector<Case> cases = {
        {"UI/HugeNumber", {"UI/HugeNumber.json:3:", "not valid JSON", "1e400"}},
        {"UI/FloatOverflow", {"UI/FloatOverflow.json /", "1e+39", "too large"}},
    };
    Harness h(fixtures());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            h.engine().resources().instantiate(c.path);
            // Reached only if nothing was thrown; the failure is recorded and the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const ResourceError& e) {
            expectMentions(e, c.mustMention);
        }
    }
    EXPECT_TRUE(h.engine().scenes().roots().empty()) << "nothing half-built stays in the scene";
}

TEST(OutOfRangeNumbers, AnAnimatorNumberBeyondDoubleOrFloatIsAResourceErrorWithItsPlace) {
    Harness h(fixtures());
    try {
        AnimatorController::load(h.engine().resources(), "Anim/HugeNumber");
        ADD_FAILURE() << "accepted";
    } catch (const ResourceError& e) {
        expectMentions(e, {"Anim/HugeNumber.json:3:", "not valid JSON", "1e400"});
    }
    // A key is a pair of time and value, so keys/0/1 is the value of the first key. In the second
    // case the bad number is one component of that value, and the expected place still names the
    // value. The last text fails in parsing, hence a line number.
    const std::vector<std::pair<std::string, std::string>> inline_cases = {
        {R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[0, 1e39]]}]}]})",
         "/states/0/tracks/0/keys/0/1"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [[0, [1, -1e39]]]}]}]})",
         "/states/0/tracks/0/keys/0/1"},
        {R"({"states": [{"name": "A", "length": -1e400}]})", "Anim/Inline.json:1:"},
    };
    for (const auto& [text, place] : inline_cases) {
        SCOPED_TRACE(text);
        try {
            AnimatorController::parse("Anim/Inline.json", text);
            ADD_FAILURE() << "accepted";
        } catch (const ResourceError& e) {
            expectMentions(e, {"Anim/Inline.json", place});
        }
    }
}
