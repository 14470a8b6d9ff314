#pragma once
// Harness options the engine's tests share: no scene is started, so a test builds what it needs.
#include "engine/testing/Harness.h"

namespace enginetests {

/// Over the engine's own fixture resources (tests/engine/fixtures/resources).
inline engine::testing::HarnessOptions fixtures() {
    engine::testing::HarnessOptions o;
    o.resources = QUORREL_TESTS_DIR "/engine/fixtures/resources";
    o.scene = "";
    return o;
}

/// Over the game's resources, for tests that need only the frame loop.
inline engine::testing::HarnessOptions bare() {
    engine::testing::HarnessOptions o;
    o.scene = "";
    return o;
}

}  // namespace enginetests
