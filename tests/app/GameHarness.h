#pragma once

// Hands the harness what the game needs of it: a fresh process for every harness, and the start
// sequence's end as the condition `Harness::start` waits for. A test program includes this once.
#include "engine/testing/Harness.h"
#include "foundation/app/GameStart.h"
#include "foundation/app/GameTestReset.h"

namespace apptest {

[[maybe_unused]] inline const bool gameHarnessRegistered = [] {
    using engine::testing::Harness;
    Harness::addSetup([](Harness&) { Quorrel::GameTestReset::ResetAll(); });
    Harness::addTeardown([](Harness&) { Quorrel::GameTestReset::ResetAll(); });
    Harness::addStartCondition([] { return Quorrel::GameStart::IsStarted; });
    return true;
}();

}  // namespace apptest
