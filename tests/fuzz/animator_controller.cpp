// An animator controller's text as the animators read it: a ResourceError naming the file, or
// a controller whose default state exists and whose tracks can be sampled anywhere.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/res/ResourceError.h"
#include "tests/fuzz/support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<const engine::AnimatorController> controller;
    try {
        controller = engine::AnimatorController::parse("Anim/Fuzz.json", text);
    } catch (const engine::ResourceError&) {
        return 0;
    }
    (void)controller->defaultState();
    for (const auto& state : controller->states()) {
        if (controller->state(state.name) == nullptr) fuzzing::fail("a state not found by its name");
        for (const auto& track : state.tracks)
            for (double t : {-1.0, 0.0, 0.5, 1e9}) (void)track.sample(t);
    }
    return 0;
}
