#pragma once

#include <string>

namespace Quorrel {

/// What the regular generators need of the game: a level's stored stage texts, a re-typed
/// candidate of them and a measured run of given texts. Calls come from several threads at once,
/// so an implementation keeps no state between them.
class LevelTrials {
  public:
    struct Texts {
        std::string step1, step2;
    };
    struct Candidate {
        Texts texts;
        int seed1 = 0;
        int seed2 = 0;
    };
    struct Run {
        bool cleared = false;
        float finishRate = 0;
        float burdenRatio = 0;
    };

    virtual ~LevelTrials() = default;
    virtual Texts Stored(int levelId) const = 0;
    /// The stored texts re-typed with tray size `barMaxNum` and the two seeds.
    virtual Candidate Generate(int levelId, int barMaxNum, int seed1, int seed2) const = 0;
    /// Plays exactly `texts` as level `levelId` with the solver's target tray fill.
    virtual Run Measure(int levelId, const Texts& texts, int target) const = 0;
};

}  // namespace Quorrel
