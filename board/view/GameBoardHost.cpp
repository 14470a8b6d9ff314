/*
 * Connects the board model to the rest of the game by passing its calls on to the level
 * controller, the logic registry, remote config, audio, vibration and the message bus. The host
 * object keeps no state; the only state is one file-wide pointer to the running board, which
 * TileRegion sets when a level begins and clears when it is destroyed. The tray counts read
 * through that pointer and give 0 while it is null.
 */
#include "board/view/GameBoardHost.h"

#include "board/model/LevelBoard.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/RemoteConfigParam.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/VibrationMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

namespace {

// Not owned here. Whoever registers a board must call SetRunning(nullptr) before destroying it, or
// the counts below would read freed memory.
const LevelBoard* running = nullptr;

}  // namespace

void GameBoardHost::SetRunning(const LevelBoard* board) {
    running = board;
}

const LevelBoard* GameBoardHost::Running() {
    return running;
}

int GameBoardHost::RunningTrayFreeCount() {
    return running ? running->tray.FreeCount() : 0;
}

int GameBoardHost::RunningTrayMatchedCount() {
    return running ? static_cast<int>(running->tray.matchedTileList.size()) : 0;
}

int64_t GameBoardHost::NowMs() const {
    // 10,000 ticks make one millisecond, and the remainder is dropped: 25,000 ticks give 2.
    return Vastrel::DateTimeUtil::Now().Ticks() / 10'000;
}

bool GameBoardHost::CanTouch() const {
    const GameCtrl& g = GameCtrl::Instance();
    // touchIgnoreAnim lets taps through even while canClick is false.
    return g.canClick || g.touchIgnoreAnim;
}

void GameBoardHost::SetCanClick(bool canClick) {
    GameCtrl::Instance().canClick = canClick;
}

bool GameBoardHost::IsGaming() const {
    const GameCtrl& g = GameCtrl::Instance();
    // Both are needed: the flag alone does not count as playing until level data is present.
    return g.isGaming && g.matchLevelData.has_value();
}

void GameBoardHost::Finish(float delay) {
    GameCtrl::Instance().finish(delay);
}

void GameBoardHost::OpenOutOfSpace() {
    UIHelp::Open(UIName::OutOfSpaceUI);
}

void GameBoardHost::RecordStep() {
    LevelStepTrackEvent().Trigger();
}

int GameBoardHost::ActivityScoreMulti() const {
    return GameCtrl::Instance().activityScoreMulti;
}

int GameBoardHost::CollectScore() {
    return LogicMng::Instance().GoldenLogic.gameGetGolden(1);
}

void GameBoardHost::GoldenScore() {
    LogicMng::Instance().RedUzavLogic.gameGetScore(1);
}

void GameBoardHost::PlaySound(const std::string& name) {
    Vastrel::AudioMng::Instance()->PlaySound(name, 0.02f);
}

void GameBoardHost::VibrateTiny() {
    Vastrel::VibrationMng::Instance().VibrateTiny();
}

void GameBoardHost::SendMessage(const std::string& name) {
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(name);
}

bool GameBoardHost::IsOnlyLevel2() const {
    return RemoteConfigParam::GetBool("IsOnlyLevel2", true);
}

bool GameBoardHost::IsComboSound() const {
    return RemoteConfigParam::GetBool("IsComboSound", true);
}

bool GameBoardHost::IsGridGuideLevel() const {
    return LogicMng::Instance().GuideLogic.isGuideLevelByItemType(ItemType::Grid);
}

bool GameBoardHost::IsGuidingFreshman() const {
    return LogicMng::Instance().GuideLogic.isGuidingByGuideType(GuideType::Freshman);
}

}  // namespace Quorrel
