/*
 * Carries one level at a time from start to end. A start puts a life at stake, sets PlayingType
 * and PlayingLevelId, builds the content from them, opens "GameUI" and runs the pop-up pass. A win
 * goes through finish, which settles the rewards before its first wait; leaving goes through Quit.
 * isGaming is the gate: both start methods return at once while it is true, so a restart has to
 * clear it first. PlayingType, PlayingLevelId and DCDate outlast the level because continuing and
 * restarting read them.
 */
#include "level/GameCtrl.h"

#include <exception>

#include "board/content/ChapterLogic.h"
#include "board/content/LevelGenerator.h"
#include "board/content/StageOverlapCheck.h"
#include "board/solver/AIConfig.h"
#include "board/view/BottomRegion.h"
#include "board/view/GameBoardHost.h"
#include "board/view/TileRegion.h"
#include "daily/DCLevelTable.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "foundation/tracking/TrackHelper.h"
#include "level/GameUI.h"
#include "level/GameUIHelper.h"
#include "ui/BaseUI.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

using Vastrel::DateTime;
using Vastrel::DateTimeUtil;

namespace {

PlayerData& player() {
    return DataMng::Instance().PlayerData;
}

// The key of the daily records: the time of day is dropped, so two moments of one day give the
// same string.
std::string ymd(const DateTime& date) {
    return date.ToString("yyyyMMdd");
}

// With no DCLevel row the day's row would be a division by zero: there is no daily level.
bool hasDCLevels(const std::string& ymdDate) {
    if (!GameTable::GetTable<DCLevelTable>().GetAllElement().empty()) return true;
    engine::Log::error("GameCtrl: the DCLevel table has no row, no daily level for " + ymdDate);
    return false;
}

const char* itemName(ItemType type) {
    return type == ItemType::Hint ? "Hint" : type == ItemType::Grid ? "Grid" : "Shuffle";
}

// The tray is part of the board's level model: clearing the board empties both.
void clearBoardAndTray() {
    if (TileRegion::instance) TileRegion::instance->Clear();
}

// Null when no in-game screen is open or the open one is not a GameUI; callers test for it.
GameUI* openGameUI() {
    return dynamic_cast<GameUI*>(GameUIHelper::GetGameUI());
}

}  // namespace

GameCtrl& GameCtrl::Instance() {
    static GameCtrl instance;
    return instance;
}

GameCtrl::GameCtrl() : DCDate(DateTimeUtil::Now()) {}

void GameCtrl::Init() {
    PlayingLevelId = 0;
    isGaming = false;
    PlayingType = PuzzleType::None;
    DCDate = DateTimeUtil::Now();
    DCdayLevel = 0;
    IsPopupFinish = false;
    canClick = false;
    piggyBankGet = 0;
    isUnlimitedLife = false;
}

void GameCtrl::ResetForTest() {
    // Must come before the assignment, which drops the timer handle and with it the way to cancel.
    CancelDCAdTimer();
    *this = GameCtrl();
    engine::Input::setMultiTouchEnabled(true);
}

// `count` is only compared with the stock; the mark itself takes no number. finishAsync and
// abandonStart release it again through gameClearDelLife.
bool GameCtrl::checkDelPlayLife(int count) {
    if (!player().checkLife(count)) return false;
    player().gameWillDelLife();
    return true;
}

void GameCtrl::initGameParams() {
    isGaming = true;
    IsPopupFinish = false;
    auto& logics = LogicMng::Instance();
    logics.RedUzavLogic.initGame();
    logics.GoldenLogic.gameTotalGetScore = 0;
    logics.GoldenLogic.gameScore = 0;
    // The life and double-score windows are sampled once here, so one that opens or runs out
    // during play does not change these two fields.
    isUnlimitedLife = player().isUnlimitedLifeTime();
    activityScoreMulti = DataMng::Instance().OtherData.isDoubleScore() ? 2 : 1;
    piggyBankGet = 0;
}

// ---- Starting ----

void GameCtrl::startOvalo(bool bFromMain) {
    startOvaloAsync(bFromMain).detach("GameCtrl::startOvalo");
}

engine::Task<void> GameCtrl::startOvaloAsync(bool /*bFromMain*/) {
    // Read before the life is put at stake, since startLife reports the stock from before the
    // start.
    const int lives = player().getCurrentLife();
    if (!checkDelPlayLife(1)) co_return;
    startOvaloByLevelId(player().Level, lives);
    auto pass = popUpAfterStart(CheckPopUpkCondition::LevelStartOrder);
    co_await pass;
}

void GameCtrl::startOvaloByLevelId(int id, int life) {
    if (isGaming) return;
    PlayingType = PuzzleType::Regular;
    // Type and id have to be set before buildMatchLevelData, which picks its table and row from
    // them.
    PlayingLevelId = id;
    auto& logics = LogicMng::Instance();
    logics.GoldenLogic.setIsInGame(true);
    initGameParams();
    // Reset first, so a start that skips the adaptor reports 0 and not the previous level's
    // difficulty.
    darkDiff = 0;
    if (!GameConfig::IsGeneratingLevel) {
        darkDiff = logics.LevelDiffAutoAdaptor.AdjustRegular();
        if (!GameConfig::IsGameTileFixed()) {
            const AIConfig& ai = *AIConfig::Instance();
            // Runs before the content is built, because the build below reads the same
            // ChapterLogic for this id.
            LevelBySeed::RegularFixBySeed(logics.ChapterLogic, id,
                                          {.BarMaxNum = ai.BarMaxNum,
                                           .SequenceMaxInterval = ai.SequenceMaxInterval,
                                           .LayerMaxInterval = ai.LayerMaxInterval});
        }
    }
    matchLevelData = buildMatchLevelData();
    if (!matchLevelData) {
        abandonStart();
        return;
    }
    UIHelp::Open(UIName::GameUI);
    startLife = life;
    // Cleared at each start, so leaving before the start event was raised reports no quit for it.
    isTriggerStart = false;
}

void GameCtrl::startDCOvalo(DateTime date) {
    startDCOvaloAsync(date).detach("GameCtrl::startDCOvalo");
}

engine::Task<void> GameCtrl::startDCOvaloAsync(DateTime date) {
    const std::string ymdDate = ymd(date);
    const int level = DataMng::Instance().DCData.GetLevel(ymdDate);
    engine::Log::info("<color=green>DCClearUI-->startDCPuzzle</color> " + std::to_string(level));
    // GetLevel gives the levels cleared on that day; one is enough to count the day as done.
    if (level > 0) {
        UIHelp::Open(UIName::MainUI);
        co_return;
    }
    // Checked before checkDelPlayLife: returning after it would leave a life marked for a level
    // that never starts.
    if (!hasDCLevels(ymdDate)) co_return;
    const int lives = player().getCurrentLife();
    if (!checkDelPlayLife(1)) co_return;
    startDCOvaloByDate(date, lives);
    auto pass = popUpAfterStart(CheckPopUpkCondition::LevelStartOrder);
    co_await pass;
}

void GameCtrl::startDCOvaloByDate(DateTime date, int life) {
    if (isGaming) return;
    auto& dc = DataMng::Instance().DCData;
    const std::string ymdDate = ymd(date);
    // Repeated here because restartGameAsync calls this method directly. It also stands before the
    // timer and the state changes, so a refusal leaves them untouched.
    if (!hasDCLevels(ymdDate)) return;
    CreateDCAdTimer();
    DCDate = date;
    PlayingType = PuzzleType::DC;
    initGameParams();
    // Playing a past day leaves LastPlayYMD alone.
    if (ymdDate == ymd(DateTimeUtil::Now())) {
        dc.LastPlayYMD = ymdDate;
        dc.Save();
    }
    const int level = dc.GetLevel(ymdDate);
    // The number finishAsync stores as the day's cleared count: with 0 cleared this is 1, and a
    // win saves 1.
    DCdayLevel = level + 1;
    if (level == 0 && !dc.Date2Day.count(ymdDate)) {
        // The size is read before the insertion, so the first day played gets 0 and the second
        // gets 1. A day keeps its number on later starts, and with it its row.
        const int ordinal = static_cast<int>(dc.Date2Day.size());
        dc.Date2Day[ymdDate] = ordinal;
        dc.Save();
    }
    // Needs the ordinal stored just above; an unknown day would count as 0.
    PlayingLevelId = CalcLevelId(ymdDate);
    matchLevelData = buildMatchLevelData();
    if (!matchLevelData) {
        abandonStart();
        return;
    }
    TrackHelper::StartLevel(LevelKind::DC);
    UIHelp::Open(UIName::GameUI);
    startLife = life;
    isTriggerStart = false;
}

// The day's ordinal plus its cleared count, wrapped round the table. With 10 rows, ordinal 12 and
// nothing cleared, 12 % 10 + 1 gives row 3.
int GameCtrl::CalcLevelId(const std::string& ymdDate) {
    const int n = static_cast<int>(GameTable::GetTable<DCLevelTable>().GetAllElement().size());
    if (n == 0) {
        engine::Log::error("GameCtrl CalcLevelId: the DCLevel table has no row");
        return -1;
    }
    const auto& dc = DataMng::Instance().DCData;
    const auto day = dc.Date2Day.find(ymdDate);
    // A negative sum is lifted by whole table lengths before the remainder is taken, since % keeps
    // the sign in C++: with 10 rows, -3 becomes 7 and gives row 8.
    int s = (day == dc.Date2Day.end() ? 0 : day->second) + dc.GetLevel(ymdDate);
    while (s < 0) s += n;
    return s % n + 1;
}

// Standard exceptions from the table read or the overlap check end here as an empty result, so
// callers have one failure case to handle.
std::optional<MatchLevelData> GameCtrl::buildMatchLevelData() {
    auto& logics = LogicMng::Instance();
    try {
        std::optional<MatchLevelData> level = PlayingType == PuzzleType::DC
                                                  ? logics.DCLogic.GetMatchLevelData(PlayingLevelId)
                                                  : logics.ChapterLogic.GetMatchLevelData(PlayingLevelId);
        // Daily content never passes the level-check tool: every start checks what it plays.
        if (level) StageOverlapCheck::Check(*level);
        return level;
    } catch (const std::exception& e) {
        engine::Log::error("GameCtrl: level " + std::to_string(PlayingLevelId) +
                           " has no content: " + e.what());
        return std::nullopt;
    }
}

// Serves both callers: a start that fails before "GameUI" was opened, and the screen itself. That
// is why the screen is closed only if there is one. PlayingType is kept, as the log text and the
// GoldenLogic step depend on it.
void GameCtrl::abandonStart() {
    engine::Log::error(std::string("GameCtrl: no content for ") +
                       (PlayingType == PuzzleType::DC ? "daily level " : "level ") +
                       std::to_string(PlayingLevelId) + ", back to the home screen");
    player().gameClearDelLife();
    isGaming = false;
    IsPopupFinish = false;
    canClick = false;
    touchIgnoreAnim = false;
    CancelDCAdTimer();
    if (PlayingType == PuzzleType::Regular) LogicMng::Instance().GoldenLogic.setIsInGame(false);
    if (GameUIHelper::GetGameUI()) UIHelp::Close(UIName::GameUI);
    UIHelp::Open(UIName::MainUI);
}

engine::Task<void> GameCtrl::popUpAfterStart(CheckPopUpkCondition condition) {
    auto pass = LogicMng::Instance().CheckPopupLogic.PopUpIfNeeded(condition);
    co_await pass;
    // initGameParams set this to false; it turns true only once the whole pass has been awaited.
    IsPopupFinish = true;
}

template <class Event>
void GameCtrl::fillDCFields(Event& e) const {
    e.YmdDate = ymd(DCDate);
    e.Step = DCdayLevel;
    // Compared with the clock when the event is filled, not when the level began.
    e.IsToday = DateTimeUtil::CalcDiffDay(DateTimeUtil::Now(), DCDate) == 0;
}

void GameCtrl::triggerStartTrackEvent() {
    // Comes before Trigger, so listeners asking TrackHelper already get this level's kind and
    // player level.
    TrackHelper::StartLevel(PlayingType == PuzzleType::Regular ? LevelKind::Regular : LevelKind::DC);
    LevelStartTrackEvent e;
    // -1 stands for unlimited lives, judged by the sample taken at the start. The finish and quit
    // events ask the player record at their own moment instead.
    e.StartEnergy = isUnlimitedLife ? -1 : startLife;
    if (PlayingType == PuzzleType::Regular) {
        // Stage 2 counts as present when either of its two lists has an entry; stage 2 is reported
        // only if the configuration asks for it as well.
        const bool stage2 = matchLevelData && (!matchLevelData->Step2.UpList.empty() ||
                                               !matchLevelData->Step2.DownList.empty());
        e.Stage = GameConfig::IsOnlyLevel2() && stage2 ? 2 : 1;
        e.DarkDiff = darkDiff;
    } else {
        fillDCFields(e);
    }
    e.Trigger();
    isTriggerStart = true;
}

// ---- Ending ----

void GameCtrl::finish(float delayTime) {
    finishAsync(delayTime).detach("GameCtrl::finish");
}

// Everything up to the first co_await runs in one go, so no other task sees a half-settled win.
// The order matters: release the life, pay the event scores, raise the event, then store progress.
engine::Task<void> GameCtrl::finishAsync(float delayTime) {
    auto& p = player();
    auto& logics = LogicMng::Instance();
    p.gameClearDelLife();
    LevelSuccTrackEvent succ;
    succ.FinishEnergy = p.isUnlimitedLifeTime() ? -1 : p.getCurrentLife();
    logics.GoldenLogic.addGoldenToPlayer();
    logics.RedUzavLogic.UpdateGameScoreAdd();
    logics.VadEridLogic.UpdateGameScoreAdd();
    bool piggy = false;
    if (PlayingType == PuzzleType::DC) {
        auto& dc = DataMng::Instance().DCData;
        dc.SetLevel(ymd(DCDate), DCdayLevel);
        dc.Save();
        piggy = checkHasPiggyBank();
        fillDCFields(succ);
        succ.Trigger();
    } else {
        // Listeners read the level just won: the level goes up only afterwards.
        succ.Trigger();
        // The chapter box is part of the win: the save that raises the level holds its coins,
        // so a game ended on the level-clear screen neither loses them nor pays them twice.
        if (ChapterLogic::IsChapterEndLevel(PlayingLevelId)) p.creditCash(GameConfig::ChapterReward);
        p.addLevel();
        // Tested after addLevel, so the new level counts: with a limit of 20, winning level 19
        // gives 20 and no deposit, while winning level 20 gives 21 and a deposit. Daily wins have
        // no such limit.
        piggy = checkHasPiggyBank() && GameConfig::piggyBankLevelLimit < p.Level;
        logics.RankLogic.AddRankScore(1);
        p.Save();
    }
    logics.GActivityManagerLogic.InitActivityInfo().detach("GActivityManagerLogic::InitActivityInfo");
    if (piggy) {
        piggyBankGet = 0;
        const int before = p.BankCash;
        p.addBankCash();
        // Taken as the difference, so it shows what the bank really gained: 100 before and 130
        // after gives 30.
        piggyBankGet = p.BankCash - before;
        p.Save();
    }
    // Detached with its own one-second wait, which runs alongside the delay below rather than
    // adding to it.
    ClearTiles();
    isGaming = false;
    CancelDCAdTimer();
    co_await Vastrel::AsyncHelp::Delay(delayTime);
    // Awaited, so the sound and the level-clear screen come after the interstitial call has
    // completed.
    auto ad = logics.AdLogic.ShowInterstitial(InterstitialAdFrom::LevelSucc);
    co_await ad;
    Vastrel::AudioMng::Instance()->PlaySound("level_clear", 0.02f);
    UIHelp::Open(UIName::LevelClearUI);
}

void GameCtrl::ClearTiles() {
    clearTilesAsync().detach("GameCtrl::ClearTiles");
}

engine::Task<void> GameCtrl::clearTilesAsync() {
    co_await Vastrel::AsyncHelp::Delay(1.0f);
    clearBoardAndTray();
}

void GameCtrl::nextLevel(bool ShowRV) {
    nextLevelAsync(ShowRV).detach("GameCtrl::nextLevel");
}

engine::Task<void> GameCtrl::nextLevelAsync(bool /*ShowRV*/) {
    if (!player().checkLife(1)) co_return;
    engine::Log::info(std::string("<color=green>GameCtrl-->nextLevel</color> ") +
                      (PlayingType == PuzzleType::DC        ? "DC"
                       : PlayingType == PuzzleType::Regular ? "Regular"
                                                            : "None"));
    if (PlayingType == PuzzleType::Regular) {
        const int lives = player().getCurrentLife();
        checkDelPlayLife(1);
        // finishAsync has already raised Level and cleared isGaming, so this starts the following
        // level and is not refused.
        startOvaloByLevelId(player().Level, lives);
        auto pass = popUpAfterStart(CheckPopUpkCondition::NextLevelOrder);
        co_await pass;
        co_return;
    }
    // A daily level has no next level, so nothing is put at stake on the way home.
    if (GameUIHelper::GetGameUI()) UIHelp::Close(UIName::GameUI);
    // This way home does not pass through Quit, so no quit event is raised and the remembered
    // level is dropped here.
    TrackHelper::QuitLevel();
    UIHelp::Open(UIName::MainUI);
}

void GameCtrl::restartGame() {
    restartGameAsync().detach("GameCtrl::restartGame");
}

engine::Task<void> GameCtrl::restartGameAsync() {
    const int life = player().getCurrentLife();
    // With no life left the restart stops here, and the running level goes on unchanged.
    if (!checkDelPlayLife(1)) co_return;
    clearBoardAndTray();
    // Without this the start methods below would refuse, as they do while a level runs.
    isGaming = false;
    if (Vastrel::UI::BaseUI* ui = GameUIHelper::GetGameUI()) {
        auto close = ui->Close();
        // The old screen has to be gone before the start below opens "GameUI" again.
        co_await close;
    }
    // Both branches reuse the stored day or id. A replayed regular level therefore stays the same
    // one, where nextLevel would take the player's current level.
    if (PlayingType == PuzzleType::DC)
        startDCOvaloByDate(DCDate, life);
    else
        startOvaloByLevelId(PlayingLevelId, life);
    auto pass = popUpAfterStart(CheckPopUpkCondition::LevelStartOrder);
    co_await pass;
}

void GameCtrl::Quit(bool isTrack) {
    clearBoardAndTray();
    isGaming = false;
    engine::Input::setMultiTouchEnabled(true);
    if (GameUIHelper::GetGameUI()) UIHelp::Close(UIName::GameUI);
    CancelDCAdTimer();
    if (PlayingType == PuzzleType::Regular) LogicMng::Instance().GoldenLogic.setIsInGame(false);
    // The cleanup above happens in either case. Without a report TrackHelper keeps its values too,
    // since QuitLevel is skipped along with the event.
    if (!isTrack || !isTriggerStart) return;
    auto& p = player();
    LevelQuitTrackEvent e;
    e.FinishEnergy = p.isUnlimitedLifeTime() ? -1 : p.getCurrentLife();
    if (PlayingType == PuzzleType::DC) fillDCFields(e);
    // Raised before QuitLevel, so listeners can still read the kind and player level of the level
    // being left.
    e.Trigger();
    TrackHelper::QuitLevel();
}

void GameCtrl::Clear() {
    if (GameUI* ui = openGameUI()) ui->clear();
}

// ---- Wallet ----

bool GameCtrl::checkHasPiggyBank() const {
    return !player().hasGotPiggyBank && GameConfig::HasPiggyBank;
}

bool GameCtrl::checkCanExchangeFullLife() const {
    return player().Cash >= GameConfig::ExchangePerLifeCash * GameConfig::EnergyMax();
}

// The payment comes first and decides: if delCash refuses, no life is added and no event is
// raised. At 100 coins a life and a maximum of 5, the cost is 500.
bool GameCtrl::exchangeFullLife() {
    const int cost = GameConfig::ExchangePerLifeCash * GameConfig::EnergyMax();
    if (!player().delCash(cost)) return false;
    player().addLife(GameConfig::EnergyMax());
    RefillEnergyTrackEvent e;
    e.CostCash = cost;
    e.Trigger();
    return true;
}

void GameCtrl::rvAddLife() {
    player().addLife(1);
}

// ---- Daily interstitial ----

void GameCtrl::CreateDCAdTimer() {
    // Drops an earlier timer first, so a restarted daily level does not run two at once.
    CancelDCAdTimer();
    // Capturing this is sound because the controller lives as long as the process.
    DCShowAdTimer = Vastrel::TavoTimer::RegisterOnceTime(static_cast<float>(GameConfig::DC::ShowAdInterval()),
                                                         [this] { onDCAdTimer(); });
}

void GameCtrl::CancelDCAdTimer() {
    if (DCShowAdTimer) DCShowAdTimer->Cancel();
    DCShowAdTimer.reset();
}

// The timer fires once per arming. Without an open GameUI it is not armed again, and the
// interstitials stop until another daily start creates a new timer.
void GameCtrl::onDCAdTimer() {
    GameUI* ui = openGameUI();
    if (!ui) return;
    ui->ShowAd([this] {
        // The level may have been left while the ad was showing; the handle is then empty and
        // nothing is restarted.
        if (DCShowAdTimer) DCShowAdTimer->Restart();
    });
}

// ---- Questions ----

bool GameCtrl::isPlayingRegular() const {
    return isGaming && PlayingType == PuzzleType::Regular;
}

bool GameCtrl::isInDC() const {
    return PlayingType == PuzzleType::DC;
}

bool GameCtrl::checkItemHint() const {
    return GameBoardHost::RunningTrayFreeCount() > 4;
}

// Compares Hint and Grid alone, so asking about Shuffle gives false. Hint 4 against Grid 3 picks
// Hint; 3 against 3 picks Grid.
bool GameCtrl::checkMaxItemHint(ItemType type) const {
    if (!BottomRegion::instance || !checkItemHint()) return false;
    const auto& uses = DataMng::Instance().OtherData.itemUseNum;
    auto count = [&uses](ItemType t) {
        auto it = uses.find(t);
        // A tool with no entry counts as used 0 times.
        return it == uses.end() ? 0 : it->second;
    };
    const int hint = count(ItemType::Hint);
    const int grid = count(ItemType::Grid);
    const std::string prefix = "<color=green>GameCtrl-->checkMaxItemHint</color> ";
    engine::Log::info(prefix + "Hint " + std::to_string(hint));
    engine::Log::info(prefix + "Grid " + std::to_string(grid));
    const ItemType most = hint > grid ? ItemType::Hint : ItemType::Grid;
    engine::Log::info(prefix + itemName(most) + " " + itemName(type));
    return most == type;
}

}  // namespace Quorrel
