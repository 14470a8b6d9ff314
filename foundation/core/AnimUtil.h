#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Task.h"
#include "engine/scene/Object.h"

namespace Vastrel {

/// Animation-state measurements for awaiting code.
class AnimUtil {
  public:
    /// After two end-of-frame waits (so a just-requested state has taken effect), the length in
    /// seconds of `stateName` when it is the current state of layer 0; 0 otherwise, and 0 for an
    /// infinite or undefined length.
    static engine::Task<float> GetStateLength(engine::Ref<engine::Animator> animator, std::string stateName);
};

}  // namespace Vastrel
