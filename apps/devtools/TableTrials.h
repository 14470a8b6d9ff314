#pragma once

#include <filesystem>

#include "board/content/LevelStep.h"
#include "tools/LevelTrials.h"

namespace Quorrel {

/// The generators' trials on the shipped tables: every thread reads a private copy of them, and
/// a measurement plays exactly the texts given, with no stack rule, difficulty adaptation or
/// start re-typing between the generator and the run.
class TableTrials : public LevelTrials {
  public:
    explicit TableTrials(std::filesystem::path tableFolder);

    Texts Stored(int levelId) const override;
    Candidate Generate(int levelId, int barMaxNum, int seed1, int seed2) const override;
    Run Measure(int levelId, const Texts& texts, int target) const override;
    /// Stage 1 of the level as a level start builds it; throws for a level without a row.
    LevelStep Stage1(int levelId) const;

  private:
    std::filesystem::path folder;
};

}  // namespace Quorrel
