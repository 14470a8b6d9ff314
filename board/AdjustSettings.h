#pragma once

namespace Quorrel {

/// The stack rule's switches as one level board holds them: copied from AIConfig when the
/// running level starts, given as values to a tool run, so boards running at once share nothing.
struct AdjustSettings {
    /// The rule may change tiles.
    bool IsAdjust = false;
    /// 0 gives the uncovered stack tile the easiest type, 1 the hardest.
    float Difficulty = 0.6f;
    /// The difficulty follows how many stack tiles of the stage are gone.
    bool IsAdjustHalf = false;

    /// The scene's AIConfig values; main thread only.
    static AdjustSettings FromAIConfig();
};

}  // namespace Quorrel
