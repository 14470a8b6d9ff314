// The difficulty settings' tool entries live with the tools they start, so the settings
// themselves stay free of them. Each carries the editor-button mark that offers it by hand.
#include <string>

#include "board/content/LevelGenerator.h"
#include "board/solver/AIConfig.h"
#include "board/view/TileRegion.h"
#include "foundation/config/GameConfig.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "tools/AIAutoPlayer.h"
#include "tools/EditorButtonAttribute.h"
#include "tools/SeedCheckSample.h"

namespace Quorrel {

namespace {

// Copies the limits by value, so a setting changed afterwards does not reach the generator.
// Callers set BarMaxNum before they call this.
LevelGenerator generatorOf(const AIConfig& config) {
    LevelGenerator generator;
    generator.switches = {.BarMaxNum = config.BarMaxNum,
                          .SequenceMaxInterval = config.SequenceMaxInterval,
                          .LayerMaxInterval = config.LayerMaxInterval};
    return generator;
}

// Generates a level from a fixed sample and seed, then plays it. The first restart puts level 1 in
// play; the second comes after the generation, so the board is built again from what the tables
// then hold.
engine::Task<void> verifySeed() {
    GameConfig::IsGeneratingLevel = true;
    co_await AIAutoPlayer::TestRestartLevel(1);
    AIConfig& config = *AIConfig::Instance();
    config.BarMaxNum = SeedCheckBarMaxNum;
    generatorOf(config).GenerateByParam(LogicMng::Instance().ChapterLogic, std::string(SeedCheckSample),
                                        SeedCheckBarMaxNum, SeedCheckSeed);
    co_await AIConfig::Instance()->RestartLastLevel();
    AIConfig::Instance()->AIAutoPlayerFinish();
}

}  // namespace

EDITOR_BUTTON(AIConfig, PrintAnalysis);
void AIConfig::PrintAnalysis() {
    TileRegion::PrintAnalysis();
}

// Hands back the restart's task without waiting for it. The level id is read at the call, before
// the restart changes anything.
EDITOR_BUTTON(AIConfig, RestartLastLevel);
engine::Task<void> AIConfig::RestartLastLevel() {
    return AIAutoPlayer::TestRestartLevel(GameCtrl::Instance().PlayingLevelId);
}

// Returns at once; the run goes on detached and its result appears only in the log.
EDITOR_BUTTON(AIConfig, AIAutoPlayerFinish);
void AIConfig::AIAutoPlayerFinish() {
    AIAutoPlayer::FinishLevelWithPrint().detach("AIConfig::AIAutoPlayerFinish");
}

EDITOR_BUTTON(AIConfig, AIAutoPlayerBegin);
void AIConfig::AIAutoPlayerBegin() {
    aiAutoPlayer->Play();
}

// The loop sees the flag at its next pass, so a tap or a wait already under way is finished first.
EDITOR_BUTTON(AIConfig, AIAutoPlayerEnd);
void AIConfig::AIAutoPlayerEnd() {
    aiAutoPlayer->isCancel = true;
}

EDITOR_BUTTON(AIConfig, VerifySeed);
void AIConfig::VerifySeed() {
    verifySeed().detach("AIConfig::VerifySeed");
}

// The new BarMaxNum stays in the settings after the call, and later generations use it too.
EDITOR_BUTTON(AIConfig, GenerateLevel);
void AIConfig::GenerateLevel() {
    BarMaxNum = 14;
    generatorOf(*this).GenerateAndFix(LogicMng::Instance().ChapterLogic, GameCtrl::Instance().PlayingLevelId,
                                      8563, -1);
}

EDITOR_BUTTON(AIConfig, TestLevels);
void AIConfig::TestLevels() {
    // The shared pointer turns into a weak one here, so the trial ends when these settings let go
    // of the player.
    AIAutoPlayer::Test(aiAutoPlayer);
}

}  // namespace Quorrel
