#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/content/LevelStep.h"
#include "board/content/TileCardData.h"
#include "foundation/core/Random.h"

namespace Quorrel {

class ChapterLogic;

/// A stage that cannot be re-typed (a tile count that is no multiple of 3, a tray under 3) or a
/// seed pair that cannot be read; raised before a run starts.
class RetypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// One stored pair of a simulated tray size and a seed, "7|123" as text.
struct LevelBarMaxNumSeed {
    int BarMaxNum = 0;
    int Seed = 0;
    /// Throws RetypeError for a text without "|" or with a piece that is not a whole number.
    static LevelBarMaxNumSeed Parse(std::string_view str);
    std::string ToString() const;
};

/// The re-typing's parameters: the simulated tray size and how far apart (in take order and in
/// layers) the tiles of the tray may lie before the oldest or lowest are forced into a triple.
struct LevelGeneratorConfig {
    int BarMaxNum = 6;
    int SequenceMaxInterval = 100;
    int LayerMaxInterval = 5;
};

/// One tile in the simulated tray or in the final sequence.
struct BarItem {
    int SequenceId = 0;
    TileCardData tile;
    bool IsUp = true;
};

/// Gives the tiles of a stage new types while keeping every tile where it is: it plays the stage
/// through a simulated tray in a seeded order that respects which tiles lie on top, and each time
/// the tray is full makes three of its tiles a triple of the least-used type. Every draw comes
/// from the run's own seeded generator, so a stage, a tray size and a seed always give the same
/// text. A run touches no global state, so many can run at once on several threads.
class LevelGenerator {
  public:
    /// Both stages of one level re-typed: each text with the seed used; a second stage
    /// without layers or stacks gives "" and -1.
    struct Result {
        std::string text1;
        int seed1 = -1;
        std::string text2;
        int seed2 = -1;
    };

    /// Re-types `levelStep` (consuming it) with the intervals in `config` and returns the stage
    /// text and the seed used; `seed` −1 draws one from the engine's unseeded source. Throws
    /// RetypeError before the run when the stage cannot be re-typed. Touches nothing shared
    /// but that source.
    std::pair<std::string, int> GenerateStep(LevelStep levelStep, int barMaxNum, int seed);

    /// What the entry points below read beside their arguments: the game feeds them from
    /// AIConfig's switches, whose initial values these are.
    struct Switches {
        int BarMaxNum = 7;
        int SequenceMaxInterval = 100;
        int LayerMaxInterval = 5;
    };

    // The entry points below build regular levels through `chapter` and re-type with the
    // intervals of `switches`: main thread only. Each throws RetypeError (and the level
    // builder's errors); a level without a row gives "" and -1.

    /// Stage 1, resp. stage 2, of regular level `levelId`, as the level builder makes it.
    std::pair<std::string, int> GenerateStep1(ChapterLogic& chapter, int levelId, int barMaxNum1, int seed1);
    std::pair<std::string, int> GenerateStep2(ChapterLogic& chapter, int levelId, int barMaxNum2, int seed2);
    /// The level built once, stage 1 re-typed, then stage 2 when it has any tile.
    Result Generate(ChapterLogic& chapter, int levelId, int barMaxNum1, int seed1, int barMaxNum2, int seed2);
    /// Generate, with both texts written into the working row of the level.
    Result GenerateAndFix(ChapterLogic& chapter, int levelId, int barMaxNum1, int seed1, int barMaxNum2,
                          int seed2);
    /// The same with the switches' tray size for both stages.
    Result GenerateAndFix(ChapterLogic& chapter, int levelId, int seed1, int seed2);
    /// Re-types `content` as the second stage of level 1 (the switches' tray size set to
    /// `barMaxNum`, both stages with this seed); the text and both results go into level 1's
    /// table row and the working row, so level 1's next start plays them.
    Result GenerateByParam(ChapterLogic& chapter, const std::string& content, int barMaxNum, int seed);

    LevelGeneratorConfig config;
    Switches switches;

  private:
    void UseSwitchIntervals();
    std::pair<std::string, int> generateStage(ChapterLogic& chapter, int levelId, int stage, int barMaxNum,
                                              int seed);
    void GenerateUp(LevelStep& step);
    void GenerateUpDown(LevelStep& step);
    void Take(const TileCardData& tile, bool isUp);
    void BarRemove3ItemToFinalSeq();
    void BarRemoveItemToFinalSeq(size_t barIdx, int type);
    int SelectType();
    std::string OutputFinalSeq() const;
    static std::vector<int> CalcType2Num(const LevelStep& step);

    std::vector<int> type2Num;  // the stage's types in order of first appearance
    int sequenceId = 0;
    std::vector<BarItem> bar;
    std::vector<BarItem> finalSeq;
    Vastrel::Random random{0};
};

/// Re-types stored levels from their seed pairs before they are built.
class LevelBySeed {
  public:
    /// Re-types both stages of regular level `levelId` in the level table in memory from a pair
    /// picked with the engine's unseeded source; every re-typing of a level starts from the texts
    /// its rows held the first time, with the intervals of `switches`. A stage that cannot be
    /// re-typed is logged and kept.
    static void RegularFixBySeed(ChapterLogic& chapter, int levelId,
                                 const LevelGenerator::Switches& switches = {});
    /// "7|123,8|77" → the pairs; "" → none. Throws RetypeError for a bad piece or a trailing ",".
    static std::vector<LevelBarMaxNumSeed> ParseBarMaxNumSeedArrStr(std::string_view str);
    /// Tests only: forgets the stored first texts.
    static void ResetForTest() { levelId2StepContent.clear(); }

    static inline std::map<int, std::pair<std::string, std::string>> levelId2StepContent;
};

}  // namespace Quorrel
