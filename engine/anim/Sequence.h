#pragma once

#include <functional>

#include "engine/anim/Tween.h"

namespace engine {

/// A timeline of tweens, waits and callbacks that runs as one tween (made by
/// Tweens::sequence). A tween added to a sequence is driven by it alone; give it its settings
/// before adding it. A member whose target is destroyed is dropped and the timeline runs on.
/// The sequence itself runs linearly: its ease setting is not used.
class Sequence : public Tween {
  public:
    Sequence() = default;
    /// A new, empty sequence registered with the running engine's animation system.
    static Sequence create();

    /// Adds `tween` after everything added so far.
    Sequence& append(Tween tween);
    /// Adds `tween` to start together with the tween appended last.
    Sequence& join(Tween tween);
    /// Adds a wait of `seconds` at the end.
    Sequence& appendInterval(double seconds);
    /// Adds a call at the end; it runs once, when the timeline reaches it.
    Sequence& appendCallback(std::function<void()> callback);
};

}  // namespace engine
