/*
 * Drives the screen of a running level, from opening to clearing. OnCreate looks up the widgets,
 * Init connects the buttons and board callbacks, and begin launches BeginFlow, a coroutine that
 * waits for the pop-ups, rebuilds the level content, starts the board and then opens input in
 * stages. The tool handlers share one path: toolsOpen, then the affordability test, then the
 * board's own answer, and only then the charge and the message the tutorials listen to. GameCtrl's
 * canClick is the gate they share with the rest of the game, while beginRun tells a waiting start
 * sequence that a newer one has replaced it.
 */
#include "level/GameUI.h"

#include <memory>
#include <string>

#include "board/model/LevelBoard.h"
#include "board/view/BottomRegion.h"
#include "board/view/TileRegion.h"
#include "engine/anim/Animator.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/NativeShare.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/HintItem.h"
#include "level/PrepareTime.h"
#include "level/RemainingTime.h"
#include "monetization/RewardedVideoWidget.h"
#include "ui/MenuUIOpenEventParams.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(GameUI);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* kOwner = "GameUI";

// Messages are matched by name alone, so these strings must stay equal to the names the listeners
// register under.
void sendMessage(std::string_view name) {
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(name);
}

// Without an audio manager the sound is skipped and the caller goes on.
void playSound(const std::string& name) {
    if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound(name, 0.02f);
}

}  // namespace

// Lookups that pass false at the end are for parts a template may leave out. The pointers stay raw
// and may be null, so later code tests them before use.
void GameUI::OnCreate() {
    BaseUI::OnCreate();
    const engine::Node* root = node();
    LevelText = UIBind::Get<engine::Text>(root, "LevelText", kOwner);
    SettingBtn = UIBind::Get<engine::Button>(root, "SettingBtn", kOwner);
    HintBtn = UIBind::Get<engine::Button>(root, "HintBtn", kOwner);
    MagnetBtn = UIBind::Get<engine::Button>(root, "MagnetBtn", kOwner);
    ShuffleBtn = UIBind::Get<engine::Button>(root, "ShuffleBtn", kOwner);
    ShopBtn = UIBind::Get<engine::Button>(root, "ShopBtn", kOwner);
    HintItem = UIBind::Get<Quorrel::HintItem>(root, "HintItem", kOwner);
    Magnet = UIBind::Get<Quorrel::HintItem>(root, "Magnet", kOwner);
    Shuffle = UIBind::Get<Quorrel::HintItem>(root, "Shuffle", kOwner);
    prepareTime = UIBind::Get<PrepareTime>(root, "prepareTime", kOwner, false);
    remainingTime = UIBind::Get<RemainingTime>(root, "remainingTime", kOwner, false);
    rewardedVideoWidget = UIBind::Get<RewardedVideoWidget>(root, "rewardedVideoWidget", kOwner, false);
    // The board's prefabs carry their own component names inside.
    tileRegion = root->getInChildren<TileRegion>(true);
    bottomRegion = root->getInChildren<BottomRegion>(true);
    // A missing region is only logged. The screen keeps running, and toolsOpen then refuses every
    // tool press.
    if (!tileRegion || !bottomRegion) engine::Log::error("GameUI: the template lacks the board or the tray");
    sunNode = UIBind::Child(root, "sunNode", kOwner);
    sunText = UIBind::Get<engine::Text>(root, "sunText", kOwner);
    animAdIsComming = UIBind::Get<engine::Animator>(root, "animAdIsComming", kOwner);
    // The notice stays hidden until ShowAdFlow activates it.
    if (animAdIsComming) animAdIsComming->node()->setActive(false);
    if (tileRegion && tileRegion->stepPointAnim) tileRegion->stepPointAnim->node()->setActive(false);
    if (engine::Button* help = UIBind::Get<engine::Button>(root, "RotateHelpBtn", kOwner, false))
        UIBind::Click(help, [this] { OnRotateHelp(); });
}

void GameUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    LogicMng::Instance().ShopLogic.NowShowListType = 0;
    BaseUI::Init(data);
    engine::Input::setMultiTouchEnabled(false);
    // This copy may be empty or belong to the content before the rebuild. It serves the title
    // until initLevelData replaces it.
    levelData = GameCtrl::Instance().matchLevelData;
    if (tileRegion) {
        // Both callbacks capture this screen and overwrite those of an earlier Init. The shuffle
        // one is the counterpart of OnShuffle, which closes taps and relies on it to open them
        // again.
        tileRegion->goldenCollectAction = [this] { updateGoldenCount(); };
        tileRegion->shuffleAfterAction = [this] { setGameCanClick(true); };
    }
    UIBind::Click(SettingBtn, [this] { OnSetting(); });
    UIBind::Click(HintBtn, [this] { OnHint(); });
    UIBind::Click(MagnetBtn, [this] { OnMagnet(); });
    UIBind::Click(ShuffleBtn, [this] { OnShuffle(); });
    UIBind::Click(ShopBtn, [this] { OnShop(); });
    if (SettingBtn) SettingBtn->interactable = true;
    if (ShopBtn) ShopBtn->interactable = true;
    begin();
}

void GameUI::begin() {
    // The counter rises before the flow starts and is passed by value. If it stood at 2, the new
    // flow carries 3, and an older flow carrying 2 sees the mismatch after its next wait and
    // returns.
    run(BeginFlow(engine::Ref<GameUI>(this), ++beginRun), "GameUI begin");
}

// Everything the flow reads from the controller can change while it is suspended, so each wait is
// followed by a check that this run is still the current one.
engine::Task<void> GameUI::BeginFlow(engine::Ref<GameUI> self, int run) {
    GameCtrl& ctrl = GameCtrl::Instance();
    if (engine::Animator* animator = self->GetAnimator()) animator->play("Empty");
    // First phase: neither tiles nor tools react until the board has begun.
    ctrl.canClick = false;
    ctrl.touchIgnoreAnim = false;
    self->showTitle();
    if (self->prepareTime) self->prepareTime->node()->setActive(false);
    self->setWidgetCanClick(false);
    // Remembered before the first wait, because PlayingType belongs to the shared controller and
    // may name another kind of level afterwards.
    const PuzzleType startedAs = ctrl.PlayingType;

    auto popups = Vastrel::AsyncHelp::WaitUntil([] { return GameCtrl::Instance().IsPopupFinish; });
    co_await popups;
    // The level was left, or another kind of level started, while its pop-ups showed.
    if (self->beginRun != run || ctrl.PlayingType != startedAs || !ctrl.isGaming) co_return;
    // Pop-ups being finished is not enough, as another screen may still cover this one. A missing
    // UI manager counts as not yet on top, so the wait continues.
    auto onTop = Vastrel::AsyncHelp::WaitUntil([] {
        auto* ui = Vastrel::UI::UIManager::Instance();
        return ui && ui->GetTopUIName() == std::string(UIName::GameUI);
    });
    co_await onTop;
    if (self->beginRun != run) co_return;

    // Placed after both waits, so a start dropped during them never reports itself.
    ctrl.triggerStartTrackEvent();
    // On failure initLevelData has already told the controller to abandon the start, so nothing of
    // the board is touched here.
    if (!self->initLevelData()) co_return;
    self->showUI();
    playSound("level_start");
    // Dereferencing levelData relies on initLevelData having just succeeded; the copy from Init
    // could be empty.
    if (self->tileRegion) self->tileRegion->Begin(self->boardHost, *self->levelData);
    if (self->rewardedVideoWidget) self->rewardedVideoWidget->begin();
    if (self->remainingTime) self->remainingTime->begin();
    // GuideLogic chooses the level's tutorial on this message, which is why it follows the board's
    // start and the content rebuild.
    sendMessage("LevelGuideStart");

    // Second phase: tiles may be tapped during the opening animation, while canClick is still
    // false and keeps the tools, settings and shop closed.
    ctrl.touchIgnoreAnim = true;
    if (engine::Animator* animator = self->GetAnimator()) {
        auto opening = Vastrel::AsyncHelp::PlayAnim(engine::Ref<engine::Animator>(animator), "Begin");
        co_await opening;
    }
    // Without this check a replaced run would open taps in the middle of the newer run's opening.
    if (self->beginRun != run) co_return;
    // Third phase: the countdown starts only once the opening has played, and then all input
    // opens.
    if (self->prepareTime) self->prepareTime->begin();
    self->setWidgetCanClick(true);
    ctrl.touchIgnoreAnim = false;
    ctrl.canClick = true;
}

void GameUI::showTitle() {
    if (!LevelText) return;
    const GameCtrl& ctrl = GameCtrl::Instance();
    if (ctrl.PlayingType == PuzzleType::DC) {
        const Vastrel::DateTime& day = ctrl.DCDate;
        LevelText->setText(engine::Culture::monthAbbreviation(day.Month()) + " " + std::to_string(day.Day()));
    } else {
        // Without content the controller's level id stands in, so the title can be drawn before
        // the rebuild.
        LevelText->setText("Level " + std::to_string(levelData ? levelData->Level : ctrl.PlayingLevelId));
    }
}

// On failure the old levelData is left as it was, since the new content is assigned only after the
// test.
bool GameUI::initLevelData() {
    GameCtrl& ctrl = GameCtrl::Instance();
    std::optional<MatchLevelData> content = ctrl.buildMatchLevelData();
    if (!content) {
        ctrl.abandonStart();
        return false;
    }
    // The controller gets its copy before the move. In the reverse order it would receive
    // moved-from content, and GuideLogic reads the controller's copy.
    ctrl.matchLevelData = content;
    levelData = std::move(content);
    updateGoldenCount();
    return true;
}

// Runs at the level's start and again whenever the board reports a collected piece. A level with
// no such pieces hides the whole counter.
void GameUI::updateGoldenCount() {
    if (!sunNode) return;
    const int total = levelData ? levelData->goldenTotalCount : 0;
    sunNode->setActive(total > 0);
    if (total <= 0 || !sunText) return;
    const GameCtrl& ctrl = GameCtrl::Instance();
    // The score already includes the activity multiplier, so dividing by it gives back the number
    // of pieces: a score of 30 with multiplier 5 and a total of 12 shows "6/12". Values of zero or
    // less count as 1, which also prevents a division by zero.
    const int multi = ctrl.activityScoreMulti > 0 ? ctrl.activityScoreMulti : 1;
    sunText->setText(std::to_string(LogicMng::Instance().RedUzavLogic.gameScore / multi) + "/" +
                     std::to_string(total));
}

void GameUI::showUI() {
    // The type is qualified because the member HintItem hides the class of the same name.
    for (Quorrel::HintItem* item : {HintItem, Magnet, Shuffle})
        if (item) item->Refresh(false);
}

void GameUI::setGameCanClick(bool canClick) {
    // The flag lives in the controller, so this affects everything that reads it and not just this
    // screen.
    GameCtrl::Instance().canClick = canClick;
}

void GameUI::setWidgetCanClick(bool canClick) {
    if (rewardedVideoWidget) rewardedVideoWidget->isCanClick = canClick;
}

void GameUI::update() {
    // Any key or touch shows the player is there: the idle jump of the tray tools waits again.
    if (engine::Input::anyKey() || engine::Input::touchCount() > 0 || engine::Input::pointerHeld()) {
        if (HintItem) HintItem->ResetShiny();
        if (Magnet) Magnet->ResetShiny();
    }
}

bool GameUI::toolsOpen() const {
    // A true result also proves that bottomRegion and tileRegion exist, which lets the tool
    // handlers use them without testing again.
    const LevelBoard* level = tileRegion ? tileRegion->level() : nullptr;
    if (!bottomRegion || !level) return false;
    return !level->tray.checkTileClear() && GameCtrl::Instance().canClick;
}

// True means the press has been dealt with by opening the shop, and the caller must stop.
bool GameUI::openShopIfUnaffordable(ItemType type, OpenShopUIFrom from) {
    if (LogicMng::Instance().HintLogic.CanUseItem(type)) return false;
    UIHelp::OpenShopUIFromWithListType(from, -1);
    return true;
}

void GameUI::OnHint() {
    // toolsOpen is asked first, so a press while taps are closed cannot open the shop.
    if (!toolsOpen() || openShopIfUnaffordable(ItemType::Hint, OpenShopUIFrom::HintWithoutCash)) return;
    // The tray may refuse. Leaving here keeps a refused press from costing an item or advancing a
    // tutorial.
    if (!bottomRegion->Hint()) return;
    LogicMng::Instance().HintLogic.UseItem(ItemType::Hint);
    if (HintItem) HintItem->Use();
    playSound("hint");
    sendMessage("PressHint");
}

void GameUI::OnMagnet() {
    if (!toolsOpen() || openShopIfUnaffordable(ItemType::Grid, OpenShopUIFrom::MagnetWithoutCash)) return;
    const GuideLogic& guide = LogicMng::Instance().GuideLogic;
    // The tutorial's first step waits for a take-out under its mask, so it may start only on a
    // press the tool answers; any other press would lock the level.
    if (guide.isGuideLevelByItemType(ItemType::Grid) && !guide.IsGuideFinished(GuideType::ExtraGrid) &&
        bottomRegion->CanMagnet())
        sendMessage("LevelGridGuide");
    // The guide message above goes out before the take-out, so that the tutorial's first step is
    // current when "PressGrid" reports it done.
    if (!bottomRegion->Magnet()) return;
    sendMessage("PressGrid");
    LogicMng::Instance().HintLogic.UseItem(ItemType::Grid);
    if (Magnet) Magnet->Use();
}

void GameUI::OnShuffle() {
    if (!toolsOpen() || openShopIfUnaffordable(ItemType::Shuffle, OpenShopUIFrom::ShuffleWithoutCash)) return;
    // A refused shuffle returns before taps are closed; otherwise nothing would be left to open
    // them again.
    if (!tileRegion->Shuffle()) return;
    // Taps stay off until the board's shuffle-finished action opens them again.
    setGameCanClick(false);
    sendMessage("PressShuffle");
    LogicMng::Instance().HintLogic.UseItem(ItemType::Shuffle);
    if (Shuffle) Shuffle->Use();
}

void GameUI::OnSetting() {
    // The Freshman tutorial keeps the menu shut even while taps are open.
    if (LogicMng::Instance().GuideLogic.isGuidingByGuideType(GuideType::Freshman)) return;
    if (!GameCtrl::Instance().canClick) return;
    // Daily levels open the regular face too: the menu has no daily face of its own.
    UIHelp::Open(std::make_shared<MenuUIOpenEventParams>(MenuOpenFrom::RegularGame));
}

void GameUI::OnShop() {
    if (LogicMng::Instance().GuideLogic.isGuidingByGuideType(GuideType::Freshman)) return;
    if (!GameCtrl::Instance().canClick) return;
    UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::GameButton, -1);
}

void GameUI::OnShare() {
    if (GameCtrl::Instance().canClick)
        Vastrel::NativeShare::Share("Quorrel", "Come and see! Can you solve it? #Quorrel");
}

void GameUI::OnRotateHelp() {
    if (GameCtrl::Instance().canClick) UIHelp::Open(UIName::RotateHelp);
}

void GameUI::OnResume() {
    BaseUI::OnResume();
    // Redrawn on return so the tool buttons show what changed in the meantime.
    showUI();
}

void GameUI::ShowAd(std::function<void()> onShowAdEnd) {
    run(ShowAdFlow(engine::Ref<GameUI>(this), std::move(onShowAdEnd)), "GameUI in-level ad");
}

// The ad's outcome is not examined: the callback runs once the awaited call completes, whatever it
// reported, and an empty callback is allowed.
engine::Task<void> GameUI::ShowAdFlow(engine::Ref<GameUI> self, std::function<void()> onShowAdEnd) {
    if (engine::Animator* notice = self->animAdIsComming) {
        notice->node()->setActive(true);
        auto appear = Vastrel::AsyncHelp::PlayAnim(engine::Ref<engine::Animator>(notice), "tip_appear");
        co_await appear;
    }
    auto ad = LogicMng::Instance().AdLogic.ShowInterstitial(InterstitialAdFrom::InLevel);
    co_await ad;
    if (self->animAdIsComming) self->animAdIsComming->node()->setActive(false);
    if (onShowAdEnd) onShowAdEnd();
}

void GameUI::clear() {
    if (engine::Animator* animator = GetAnimator()) animator->play("Clear");
    // Only this screen's copy goes; the controller keeps its own. Until new content arrives, the
    // sun counter reads a total of 0.
    levelData.reset();
}

}  // namespace Quorrel
