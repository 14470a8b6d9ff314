// A screen template or a prefab read by the engine's template loader and built into a node tree
// under the running engine, as a screen is opened. The first byte's high bit makes the rest a
// prefab that a fixed template refers to (overriding its root's name, rect and flag) instead of
// the template itself. A template that does not load or build is a ResourceError naming its
// place, as the screen manager expects; nothing of a refused tree stays in the scene.
#include <cstddef>
#include <cstdint>

#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "tests/fuzz/support/FuzzWorld.h"

namespace {

constexpr const char* kHost = R"({"name": "FuzzHost", "children": [
  {"prefab": "UI/Widgets/FuzzPrefab", "name": "Inner", "active": true,
   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pos": [5, -5], "size": [-10, -10]}}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = fuzzing::world();
    const fuzzing::Choice input = fuzzing::choose(data, size);
    const auto ui = fuzzing::scratch() / "resources" / "UI";
    if (input.raw()) {
        fuzzing::writeBytes(ui / "Widgets" / "FuzzPrefab.json", input.rest);
        fuzzing::writeBytes(ui / "FuzzInput.json", kHost);
    } else {
        fuzzing::writeBytes(ui / "FuzzInput.json", input.rest);
    }
    auto& resources = world.engine().resources();
    resources.clearCache();
    const size_t rootsBefore = world.engine().scenes().roots().size();
    engine::Ref<engine::Node> built;
    try {
        built = resources.instantiate("UI/FuzzInput");
    } catch (const engine::ResourceError&) {
        world.step(1);
        if (world.engine().scenes().roots().size() != rootsBefore)
            fuzzing::fail("a refused tree stayed in the scene");
        return 0;
    }
    built->destroy();
    world.step(1);
    if (built.alive()) fuzzing::fail("a destroyed tree outlived its frame");
    return 0;
}
