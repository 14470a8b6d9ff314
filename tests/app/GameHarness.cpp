// Hands the harness what the game needs of it: a fresh process for every harness, and the start
// sequence's end as the condition `Harness::start` waits for.
#include "engine/testing/Harness.h"
#include "foundation/app/GameStart.h"
#include "tests/support/GameTestReset.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    using engine::testing::Harness;
    Harness::addSetup([](Harness&) { Quorrel::GameTestReset::ResetAll(); });
    Harness::addTeardown([](Harness&) { Quorrel::GameTestReset::ResetAll(); });
    Harness::addStartCondition([] { return Quorrel::GameStart::IsStarted; });
    return true;
}();

}  // namespace
