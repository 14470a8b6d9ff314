/*
 * Runs a developer window that steps through levels by number, lays each on the real board and
 * shows the stored picture of the stage on view. A load passes through fetchLevel, which clears
 * the board and fills the controller's matchLevelData, then begin, which starts BeginFlow to set
 * up the board, then loadStep, which slides to a stage and loads its picture. levelId, isDc and
 * step choose what to show, while levelData keeps the last level that loaded. Taps and item
 * buttons are gated by the controller's shared canClick, which BeginFlow opens at its end.
 */
#include "tools/CheckLevelDataUI.h"

#include <string>

#include "board/content/ChapterLogic.h"
#include "board/model/LevelBoard.h"
#include "board/view/BottomRegion.h"
#include "board/view/TileRegion.h"
#include "daily/DCLogic.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/res/RuntimeSprites.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "events/GoldenLogic.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/NativeShare.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "level/HintItem.h"
#include "level/PrepareTime.h"
#include "level/RemainingTime.h"
#include "monetization/RewardedVideoWidget.h"
#include "tools/CoffeeReport.h"
#include "tools/LevelScreenFiles.h"
#include "ui/MenuUIOpenEventParams.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(CheckLevelDataUI);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* kOwner = "CheckLevelDataUI";
constexpr const char* kScreenSprite = "LevelScreen";

// Opens a colour tag and does not close it; the load messages put the closing tag after their
// label themselves.
void trace(const std::string& what) {
    engine::Log::info("<color=green>CheckLevelDataUI-->" + what);
}

void sendMessage(std::string_view name) {
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(name);
}

void playSound(const std::string& name) {
    if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound(name, 0.02f);
}

const char* boolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

CheckLevelDataUI::CheckLevelDataUI() {
    IsPlaySound = true;
    IsShowBanner = true;
}

void CheckLevelDataUI::OnCreate() {
    BaseUI::OnCreate();
    const engine::Node* root = node();
    TopTransform = UIBind::Child(root, "TopTransform", kOwner);
    BottomTransform = UIBind::Child(root, "BottomTransform", kOwner);
    LevelText = UIBind::Get<engine::Text>(root, "LevelText", kOwner);
    SettingBtn = UIBind::Get<engine::Button>(root, "SettingBtn", kOwner);
    ShuffleBtn = UIBind::Get<engine::Button>(root, "ShuffleBtn", kOwner);
    HintBtn = UIBind::Get<engine::Button>(root, "HintBtn", kOwner);
    MagnetBtn = UIBind::Get<engine::Button>(root, "MagnetBtn", kOwner);
    ShopBtn = UIBind::Get<engine::Button>(root, "ShopBtn", kOwner);
    HintItem = UIBind::Get<Quorrel::HintItem>(root, "HintItem", kOwner);
    Magnet = UIBind::Get<Quorrel::HintItem>(root, "Magnet", kOwner);
    Shuffle = UIBind::Get<Quorrel::HintItem>(root, "Shuffle", kOwner);
    prepareTime = UIBind::Get<PrepareTime>(root, "prepareTime", kOwner, false);
    remainingTime = UIBind::Get<RemainingTime>(root, "remainingTime", kOwner, false);
    rewardedVideoWidget = UIBind::Get<RewardedVideoWidget>(root, "rewardedVideoWidget", kOwner, false);
    tileRegion = root->getInChildren<TileRegion>(true);
    bottomRegion = root->getInChildren<BottomRegion>(true);
    // A template without the board or the tray is reported and the window carries on, so later
    // uses of tileRegion and bottomRegion test for null.
    if (!tileRegion || !bottomRegion)
        engine::Log::error("CheckLevelDataUI: the template lacks the board or the tray");
    if (tileRegion && tileRegion->stepPointAnim) tileRegion->stepPointAnim->node()->setActive(false);
    ButtonContainer = UIBind::Child(root, "ButtonContainer", kOwner);
    goldenNode = UIBind::Child(root, "goldenNode", kOwner);
    goldenText = UIBind::Get<engine::Text>(root, "goldenText", kOwner);
    lBtn = UIBind::Get<engine::Button>(root, "lBtn", kOwner);
    rBtn = UIBind::Get<engine::Button>(root, "rBtn", kOwner);
    loadBtn = UIBind::Get<engine::Button>(root, "loadBtn", kOwner);
    customBtn = UIBind::Get<engine::Button>(root, "customBtn", kOwner);
    switchBtn = UIBind::Get<engine::Button>(root, "switchBtn", kOwner);
    levelScreen = UIBind::Get<engine::Image>(root, "levelScreen", kOwner);
    customContent = UIBind::Get<engine::InputField>(root, "customContent", kOwner);
    // Both stay hidden until a level is loaded; loadLevelScreen and updateGoldenCount decide then
    // whether they show.
    if (levelScreen) levelScreen->node()->setActive(false);
    if (goldenNode) goldenNode->setActive(false);
    AddListeners();
}

void CheckLevelDataUI::AddListeners() {
    UIBind::Click(SettingBtn, [this] { OnSetting(); });
    UIBind::Click(HintBtn, [this] { OnHint(); });
    UIBind::Click(ShuffleBtn, [this] { OnShuffle(); });
    UIBind::Click(MagnetBtn, [this] { OnMagnet(); });
    UIBind::Click(ShopBtn, [this] { OnShop(); });
    UIBind::Click(lBtn, [this] { onLoadPreLevel(); });
    UIBind::Click(rBtn, [this] { onLoadNextLevel(); });
    UIBind::Click(loadBtn, [this] { onLoadLevel(); });
    UIBind::Click(switchBtn, [this] { onSwitchStep(); });
    UIBind::Click(customBtn, [this] { onCustomClick(); });
    if (SettingBtn) SettingBtn->interactable = true;
    if (ShopBtn) ShopBtn->interactable = true;
}

void CheckLevelDataUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    SetInteractable(true);
    isUIPause = false;
    // This is the window's own flag. The one that gates board taps and item buttons is the
    // controller's, set through setGameCanClick.
    canClick = true;
    // OnShuffle locks the game's taps and this callback opens them again. Without it the level
    // would stay locked after a shuffle until another load ran through.
    if (tileRegion) tileRegion->shuffleAfterAction = [this] { setGameCanClick(true); };
}

void CheckLevelDataUI::start() {
    // The report is the window's first act, before its first frame; it needs the tables, which
    // the level check's start has loaded before it opens the window.
    if (!GameTable::IsInit()) {
        engine::Log::warning("CheckLevelDataUI: no tables loaded; no collect-tile report");
        return;
    }
    ChapterLogic& chapters = LogicMng::Instance().ChapterLogic;
    // The report is counted from the chapter levels only; the daily ones that isDc selects are not
    // part of it.
    const std::string text = CoffeeReport::Text(CoffeeReport::Count(chapters));
    if (!CoffeeReport::Write(CoffeeReport::FileName, text))
        engine::Log::error(std::string("CheckLevelDataUI: cannot write ") + CoffeeReport::FileName);
}

void CheckLevelDataUI::OnPause() {
    BaseUI::OnPause();
}

void CheckLevelDataUI::OnResume() {
    BaseUI::OnResume();
    isFinishing = false;
    isAnim = false;
}

void CheckLevelDataUI::update() {
    if (engine::Input::anyKey() || engine::Input::touchCount() > 0 || engine::Input::pointerHeld())
        if (HintItem) HintItem->ResetShiny();
    GameCtrl& ctrl = GameCtrl::Instance();
    // The clock gains the frame's seconds only while a level is in play and not paused. BeginFlow
    // sets isGaming, so nothing is counted before the first load unless a level was already
    // running.
    if (ctrl.isGaming && !ctrl.isPause) ctrl.currentTime += static_cast<float>(engine::Time::deltaTime());
    // P is the developer's camera; a field taking text keeps its letters.
    if (engine::Input::getKeyUp('p') && !engine::InputField::focused()) saveLevelScreen();
}

// The id has no bounds here; one without a level is reported by fetchLevel. It moves even when the
// load fails, so if level 7 is broken, a press from 6 reports it and the next press reaches 8.
void CheckLevelDataUI::onLoadPreLevel() {
    --levelId;
    loadLevel();
}

void CheckLevelDataUI::onLoadNextLevel() {
    ++levelId;
    loadLevel();
}

void CheckLevelDataUI::onLoadLevel() {
    loadLevel();
}

// Only the view and the picture change; the board is not rebuilt, so tiles already taken stay
// taken.
void CheckLevelDataUI::onSwitchStep() {
    loadStep(step == 0 ? 1 : 0);
}

void CheckLevelDataUI::onCustomClick() {
    loadCustomLevel();
}

// Clears the board, then builds level levelId into the controller's matchLevelData, from the daily
// logic or the chapter logic as isDc says. The clear comes first, so a failed load leaves an empty
// board and not the old level under a new id. `what` only names the caller in the log.
bool CheckLevelDataUI::fetchLevel(const char* what) {
    // The board's clear empties the tray too: both are one level's model.
    if (TileRegion::instance) TileRegion::instance->Clear();
    GameCtrl& ctrl = GameCtrl::Instance();
    auto& logics = LogicMng::Instance();
    try {
        ctrl.matchLevelData =
            isDc ? logics.DCLogic.GetMatchLevelData(levelId) : logics.ChapterLogic.GetMatchLevelData(levelId);
    } catch (const std::exception& e) {
        // A broken stage text of the tables is what this window exists to find.
        engine::Log::error("CheckLevelDataUI: level " + std::to_string(levelId) +
                           " cannot be built: " + e.what());
        // The throw comes before the assignment, so the previous level's data is still there;
        // dropping it makes the test below fail as it must.
        ctrl.matchLevelData.reset();
    }
    if (ctrl.matchLevelData) return true;
    trace(std::string(what) + " isNull");
    return false;
}

// A failed fetch returns before levelData changes, so the caption data and the picture stay those
// of the last level that loaded. A successful one always starts at the first stage.
void CheckLevelDataUI::loadLevel() {
    if (!fetchLevel("loadLevel")) return;
    levelData = GameCtrl::Instance().matchLevelData;
    trace("loadLevel</color> " + std::to_string(levelId) + " " + boolText(isDc));
    UpdateInfo();
    begin();
    loadStep(0);
}

// Loads the level from the tables, then puts the typed text in place of the stage on view and
// leaves the other stage as it was. With step 1 showing, Step2 is replaced and the board opens on
// it.
void CheckLevelDataUI::loadCustomLevel() {
    if (!fetchLevel("loadCustomLevel")) return;
    MatchLevelData& data = *GameCtrl::Instance().matchLevelData;
    LevelStep typed;
    try {
        // The text is read into a stage of its own, so a throw half-way leaves the level's data
        // whole.
        typed.SetValue(customContent ? customContent->text() : std::string(), data.Level);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("CheckLevelDataUI: the typed stage cannot be read: ") + e.what());
        return;
    }
    (step != 0 ? data.Step2 : data.Step1) = std::move(typed);
    levelData = GameCtrl::Instance().matchLevelData;
    trace("loadCustomLevel</color> " + std::to_string(levelId) + " " + std::to_string(step));
    UpdateInfo();
    begin();
    loadStep(step);
}

// Each start gets a higher number, and the flow compares its own with beginRun after its wait to
// learn whether a newer start has overtaken it.
void CheckLevelDataUI::begin() {
    run(BeginFlow(engine::Ref<CheckLevelDataUI>(this), ++beginRun), "CheckLevelDataUI begin");
}

// Goes by the controller's PlayingType, not by isDc. A daily level reads like "Mar 5 (2/5)", any
// other like "Level 12", with levelId standing in while no level has loaded.
void CheckLevelDataUI::showCaption() {
    if (!LevelText) return;
    const GameCtrl& ctrl = GameCtrl::Instance();
    if (ctrl.PlayingType == PuzzleType::DC) {
        const Vastrel::DateTime& day = ctrl.DCDate;
        LevelText->setText(engine::Culture::monthAbbreviation(day.Month()) + " " + std::to_string(day.Day()) +
                           " (" + std::to_string(ctrl.DCdayLevel) + "/5)");
        return;
    }
    LevelText->node()->setActive(true);
    LevelText->setText("Level " + std::to_string(levelData ? levelData->Level : levelId));
}

// Sets the screen up with the widget locked, hands the level to the board, waits for the opening
// animation, then unlocks. It holds the window through a Ref because it outlives the call that
// started it.
engine::Task<void> CheckLevelDataUI::BeginFlow(engine::Ref<CheckLevelDataUI> self, int run) {
    GameCtrl& ctrl = GameCtrl::Instance();
    if (engine::Animator* animator = self->GetAnimator()) animator->play("Empty");
    self->showCaption();
    if (self->prepareTime) self->prepareTime->node()->setActive(false);
    self->isAnim = true;
    self->setWidgetCanClick(false);
    self->isFinishing = false;
    self->showUI();
    playSound("level_start");
    if (self->tileRegion && self->TopTransform && self->BottomTransform) {
        // Puts the board midway between the top and bottom bars: with the bars at 800 and 200 it
        // sits at 500.
        const float y = (self->TopTransform->position().y + self->BottomTransform->position().y) / 2;
        self->tileRegion->node()->setPosition({0, y});
    }
    if (!ctrl.matchLevelData) co_return;
    // The board settles a stage only while a level is in play, so a level played here to its
    // end runs the game's own win.
    ctrl.isGaming = true;
    if (self->tileRegion) self->tileRegion->Begin(self->boardHost, *ctrl.matchLevelData);
    if (self->rewardedVideoWidget) self->rewardedVideoWidget->begin();
    // Without an animator there is nothing to wait for, and the unlocking below follows at once.
    if (engine::Animator* animator = self->GetAnimator()) {
        auto opening = Vastrel::AsyncHelp::PlayAnim(engine::Ref<engine::Animator>(animator), "Begin");
        co_await opening;
    }
    // If the user loads again during the animation, run 1 wakes to find beginRun at 2 and stops
    // here, leaving the unlocking to run 2. Otherwise the older flow would open the taps while the
    // newer one is still animating.
    if (self->beginRun != run) co_return;
    self->isAnim = false;
    self->setWidgetCanClick(true);
    self->setGameCanClick(true);
}

// step is set before the picture is loaded, since levelScreenPath builds the name from it.
void CheckLevelDataUI::loadStep(int s) {
    step = s;
    if (tileRegion) {
        engine::Node* board = tileRegion->node();
        // Stage 0 rests at x 0 and stage 1 one stage distance to the left, which brings the second
        // stage into view. The height is passed back unchanged, as BeginFlow has set it. The move
        // takes half a second.
        engine::Tweens::moveLocal(board, {-stageDistance() * static_cast<float>(s), board->localPosition().y},
                                  0.5);
    }
    loadLevelScreen();
}

float CheckLevelDataUI::stageDistance() const {
    // The board lays its second stage 1.2 board widths to the right of the first, at the
    // board's scale, and slides by as much when the first is cleared.
    const LevelBoard* level = tileRegion ? tileRegion->level() : nullptr;
    // With no level on the board there is no layout to measure, so the window's own width serves
    // as the distance.
    if (!level) return node()->size().x;
    // A board 600 wide at scale 0.5 gives 1.2 * 600 * 0.5 = 360. The factor has to agree with the
    // board's own layout, or the second stage would stop off centre.
    return 1.2f * level->board.layout.boardWidth * level->board.step2Scale;
}

// Empty when no level has loaded. Callers test for that before they touch the disk, and the name
// depends on the stage as well as the level.
std::filesystem::path CheckLevelDataUI::levelScreenPath() const {
    if (!levelData) return {};
    return LevelScreenFiles::PathFor(levelData->lumettaId, step);
}

// Shows the stored picture of the current stage, or hides the image when there is no path, no such
// file or no readable size. Each failure hides it, so a picture of another level never stays up.
void CheckLevelDataUI::loadLevelScreen() {
    if (!levelScreen) return;
    const std::filesystem::path path = levelScreenPath();
    if (path.empty()) {
        levelScreen->node()->setActive(false);
        return;
    }
    const std::string text = path.generic_string();
    engine::Log::info("<color=green>loadLevelScreen--></color> " + text);
    // The name is tested before the disk is asked, and PictureSize reads the file only when both
    // tests pass.
    const bool exists = LevelScreenFiles::IsPicture(text) && std::filesystem::is_regular_file(path);
    engine::Log::info("<color=green>loadLevelScreen--></color> " + text + " " + boolText(exists));
    const std::optional<engine::Vec2> size = exists ? LevelScreenFiles::PictureSize(path) : std::nullopt;
    if (!size) {
        levelScreen->node()->setActive(false);
        return;
    }
    // The path is made absolute, so the sprite does not depend on the working directory when its
    // file is read. One sprite name serves every picture.
    engine::RuntimeSprites::add(kScreenSprite, std::filesystem::absolute(path).string(), *size);
    levelScreen->sprite = std::string(engine::RuntimeSprites::Atlas) + "/" + kScreenSprite;
    levelScreen->node()->setActive(true);
}

// Writes the screen to the path that loadLevelScreen reads, so a saved picture turns up the next
// time this stage is shown. Returns false when the level has no picture path or the capture fails.
bool CheckLevelDataUI::saveLevelScreen() {
    const std::filesystem::path path = levelScreenPath();
    if (path.empty()) {
        engine::Log::warning("CheckLevelDataUI: this level has no picture name; nothing written");
        return false;
    }
    std::error_code error;
    // The error code form does not throw; a folder that could not be made shows up as a failed
    // capture below.
    std::filesystem::create_directories(path.parent_path(), error);
    // The picture shows the board alone, not an older picture over it.
    if (levelScreen) levelScreen->node()->setActive(false);
    const bool written = engine::currentPlatform().captureScreenTo(path);
    if (written)
        engine::Log::info("CheckLevelDataUI: wrote " + path.generic_string());
    else
        engine::Log::error("CheckLevelDataUI: cannot write " + path.generic_string());
    // Runs after a failure too, because the image was hidden for the capture and an older picture
    // should come back.
    loadLevelScreen();
    return written;
}

void CheckLevelDataUI::updateGoldenCount() {
    if (!goldenNode) return;
    // No level and a level without golden tiles both give 0, which hides the counter. Otherwise it
    // reads score over total, such as "3/12".
    const int total = levelData ? levelData->goldenTotalCount : 0;
    goldenNode->setActive(total > 0);
    if (total > 0 && goldenText)
        goldenText->setText(std::to_string(LogicMng::Instance().GoldenLogic.gameScore) + "/" +
                            std::to_string(total));
}

void CheckLevelDataUI::UpdateInfo() {
    updateGoldenCount();
}

void CheckLevelDataUI::showUI() {
    if (HintItem) HintItem->Refresh(true);
}

void CheckLevelDataUI::setGameCanClick(bool enabled) {
    GameCtrl::Instance().canClick = enabled;
}

void CheckLevelDataUI::setWidgetCanClick(bool canClick) {
    // This locks the video widget alone; the board's taps follow setGameCanClick.
    if (rewardedVideoWidget) rewardedVideoWidget->isCanClick = canClick;
}

void CheckLevelDataUI::OnSetting() {
    if (GameCtrl::Instance().canClick)
        UIHelp::Open(std::make_shared<MenuUIOpenEventParams>(MenuOpenFrom::RegularGame));
}

void CheckLevelDataUI::OnShop() {
    if (GameCtrl::Instance().canClick) UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::GameButton, -1);
}

// Asks in three steps: taps must be open, the player must have a hint, and the tray must be able
// to give one. Without a hint the shop opens instead.
void CheckLevelDataUI::OnHint() {
    if (!GameCtrl::Instance().canClick) return;
    auto& hints = LogicMng::Instance().HintLogic;
    if (!hints.CanUseItem(ItemType::Hint)) {
        UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::HintWithoutCash, -1);
        return;
    }
    // The item is paid for only after the tray has acted, so a hint that finds nothing to do costs
    // nothing.
    if (!bottomRegion || !bottomRegion->Hint()) return;
    hints.UseItem(ItemType::Hint);
    if (HintItem) HintItem->Use();
    playSound("hint");
    sendMessage("PressHint");
}

// Works like OnHint, but the item it checks and spends is ItemType::Grid.
void CheckLevelDataUI::OnMagnet() {
    if (!GameCtrl::Instance().canClick) return;
    auto& hints = LogicMng::Instance().HintLogic;
    if (!hints.CanUseItem(ItemType::Grid)) {
        UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::MagnetWithoutCash, -1);
        return;
    }
    if (!bottomRegion || !bottomRegion->Magnet()) return;
    sendMessage("PressGrid");
    hints.UseItem(ItemType::Grid);
    if (Magnet) Magnet->Use();
}

void CheckLevelDataUI::OnShuffle() {
    if (!GameCtrl::Instance().canClick) return;
    auto& hints = LogicMng::Instance().HintLogic;
    if (!hints.CanUseItem(ItemType::Shuffle)) {
        UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::ShuffleWithoutCash, -1);
        return;
    }
    // A refused shuffle returns before the lock. Were taps locked first, no callback might come to
    // open them again.
    if (!tileRegion || !tileRegion->Shuffle()) return;
    // Taps stay locked while the tiles move; the shuffleAfterAction set in Init opens them.
    setGameCanClick(false);
    sendMessage("PressShuffle");
    hints.UseItem(ItemType::Shuffle);
    if (Shuffle) Shuffle->Use();
}

void CheckLevelDataUI::OnShare() {
    if (GameCtrl::Instance().canClick)
        Vastrel::NativeShare::Share("Quorrel", "Come and see! Can you solve it? #Quorrel");
}

void CheckLevelDataUI::OnRotateHelp() {
    if (GameCtrl::Instance().canClick) UIHelp::Open(UIName::RotateHelp);
}

}  // namespace Quorrel
