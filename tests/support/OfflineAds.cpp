// Under the harness the local ad SDKs fill nothing, so no ad panel covers a screen a test
// taps; a test that wants ads names the setting or sets the simulation's controls.
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    engine::testing::Harness::addSetup([](engine::testing::Harness&) {
        // A test's own override arrives as text; the build's value is a JSON boolean.
        for (const char* key : {"ads.simulation.fill", "ads.banner.simulation.fill"})
            if (engine::Settings::get(key).is_boolean()) engine::Settings::set(key, false);
    });
    return true;
}();

}  // namespace
