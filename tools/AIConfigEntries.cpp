// The difficulty settings' tool entries live with the tools they start, so the settings
// themselves stay free of them.
#include <string>

#include "board/content/LevelGenerator.h"
#include "board/solver/AIConfig.h"
#include "board/view/TileRegion.h"
#include "foundation/config/GameConfig.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "tools/AIAutoPlayer.h"
#include "tools/SeedCheckSample.h"

namespace Quorrel {

namespace {

LevelGenerator generatorOf(const AIConfig& config) {
    LevelGenerator generator;
    generator.switches = {.BarMaxNum = config.BarMaxNum,
                          .SequenceMaxInterval = config.SequenceMaxInterval,
                          .LayerMaxInterval = config.LayerMaxInterval};
    return generator;
}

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

void AIConfig::PrintAnalysis() {
    TileRegion::PrintAnalysis();
}

engine::Task<void> AIConfig::RestartLastLevel() {
    return AIAutoPlayer::TestRestartLevel(GameCtrl::Instance().PlayingLevelId);
}

void AIConfig::AIAutoPlayerFinish() {
    AIAutoPlayer::FinishLevelWithPrint().detach("AIConfig::AIAutoPlayerFinish");
}

void AIConfig::AIAutoPlayerBegin() {
    aiAutoPlayer->Play();
}

void AIConfig::AIAutoPlayerEnd() {
    aiAutoPlayer->isCancel = true;
}

void AIConfig::VerifySeed() {
    verifySeed().detach("AIConfig::VerifySeed");
}

void AIConfig::GenerateLevel() {
    BarMaxNum = 14;
    generatorOf(*this).GenerateAndFix(LogicMng::Instance().ChapterLogic, GameCtrl::Instance().PlayingLevelId,
                                      8563, -1);
}

void AIConfig::TestLevels() {
    AIAutoPlayer::Test(aiAutoPlayer);
}

}  // namespace Quorrel
