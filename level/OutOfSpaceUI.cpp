/*
 * Offers a way on when the tray is full, or a way out. Playing on takes the coins, closes the
 * dialog and then works the board's hint or magnet tool. Giving up opens the fail screen and hands
 * it two callbacks that lead back here, where the life is charged and the failure reported before
 * the level is quit or restarted. The flows are static coroutines that take the dialog as a Ref
 * parameter, because they close it while they are still running.
 */
#include "level/OutOfSpaceUI.h"

#include <set>
#include <string>

#include "board/model/LevelBoard.h"
#include "board/view/BottomRegion.h"
#include "board/view/TileRegion.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/ItemType.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/LevelFailUI.h"
#include "ui/LifeUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(OutOfSpaceUI);

using Vastrel::UI::UIBind;

namespace {

void openShopShortOfCash() {
    UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::OutOfSpaceWithoutCash, -1);
}

// The tile types in the running level's tray, one per tile.
std::vector<int> trayTypes() {
    std::vector<int> types;
    // With no board on screen or no level running, the list comes back empty rather than failing.
    LevelBoard* level = TileRegion::instance ? TileRegion::instance->level() : nullptr;
    if (level)
        for (const BoardTile* tile : level->tray.MatchTileList) types.push_back(tile->Type);
    return types;
}

void hint() {
    if (BottomRegion::instance) BottomRegion::instance->Hint();
}

void magnet() {
    if (BottomRegion::instance) BottomRegion::instance->Magnet();
}

// Null when there is no manager or the screen found is not a LevelFailUI, so the result has to be
// checked before use.
LevelFailUI* failScreen() {
    auto* manager = Vastrel::UI::UIManager::Instance();
    return manager ? dynamic_cast<LevelFailUI*>(manager->GetUIByName(UIName::LevelFailUI)) : nullptr;
}

// Handed to the lives screen as its close action. The life count is asked again here because it
// may have changed while that screen was open: with a life the level restarts, without one the
// player goes to the home screen.
void leaveOrRestartAfterLives() {
    if (DataMng::Instance().PlayerData.checkLife(1)) {
        GameCtrl::Instance().restartGame();
        return;
    }
    GameCtrl::Instance().Quit(false);
    UIHelp::Open(UIName::MainUI);
}

}  // namespace

// Follows the same setting that PlayOnFlow uses to choose the tool, so the price on the button
// belongs to the tool the player gets.
int OutOfSpaceUI::Price() {
    return GameConfig::OutOfSpaceUseHint() ? GameConfig::PlayOnHintCost : GameConfig::PlayOnGridCost;
}

void OutOfSpaceUI::OnCreate() {
    BaseUI::OnCreate();
    ShopBtn = UIBind::Get<engine::Button>(node(), "ShopBtn", "OutOfSpaceUI");
    GiveUpBtn = UIBind::Get<engine::Button>(node(), "GiveUpBtn", "OutOfSpaceUI");
    PlayOnBtn = UIBind::Get<engine::Button>(node(), "PlayOnBtn", "OutOfSpaceUI");
    TextCostCoin = UIBind::Get<engine::Text>(node(), "TextCostCoin", "OutOfSpaceUI");
    lifeNode = UIBind::Child(node(), "lifeNode", "OutOfSpaceUI");
}

void OutOfSpaceUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(GiveUpBtn, [this] { OnGiveUp(); });
    UIBind::Click(PlayOnBtn, [this] { OnPlayOn(); });
    UIBind::Click(ShopBtn, [this] { OnShop(); });
    if (TextCostCoin) TextCostCoin->setText(std::to_string(Price()));
    GameCtrl::Instance().CancelDCAdTimer();
    // The window that counts is the one the level started in, even if it has ended since.
    if (lifeNode) lifeNode->setActive(!GameCtrl::Instance().isUnlimitedLife);
}

void OutOfSpaceUI::OnPlayOn() {
    run(PlayOnFlow(engine::Ref<OutOfSpaceUI>(this)), "OutOfSpaceUI play on");
}

engine::Task<void> OutOfSpaceUI::PlayOnFlow(engine::Ref<OutOfSpaceUI> self) {
    const int price = Price();
    // Read once, before any wait, so the tool used after the delay is the one reported in the
    // event.
    const bool useHint = GameConfig::OutOfSpaceUseHint();
    auto& player = DataMng::Instance().PlayerData;
    // `delCash` has its own say after the balance check; if either refuses, the flow ends with the
    // dialog still open behind the shop.
    if (player.Cash < price || !player.delCash(price)) {
        openShopShortOfCash();
        co_return;
    }
    player.Save();
    OutOfCellContinueTrackEvent e;
    e.ContinueType = useHint ? "Hint" : "Grid";
    e.CostCash = price;
    e.Trigger();
    // Not awaited: the half-second delay runs alongside the close, and nothing below touches the
    // dialog again.
    self->Close().detach("OutOfSpaceUI close");
    co_await Vastrel::AsyncHelp::Delay(0.5f);
    if (useHint) {
        const std::vector<int> tray = trayTypes();
        const std::set<int> distinct(tray.begin(), tray.end());
        // No pair in the tray: one hint would still leave it full, so two run.
        hint();
        // Tray types 3, 5, 3 are three tiles of two types, so one hint runs; 3, 5, 7 are three
        // tiles of three types, so a second one follows. An empty list also compares equal, 0 to
        // 0.
        if (distinct.size() == tray.size()) hint();
    } else {
        magnet();
    }
    GameCtrl::Instance().canClick = true;
}

void OutOfSpaceUI::OnShop() {
    openShopShortOfCash();
}

void OutOfSpaceUI::failTrack() {
    auto& player = DataMng::Instance().PlayerData;
    player.gameDelLife();
    LevelFailOutOfCellTrackEvent e;
    // Read after the life is charged, so the event carries what is left; -1 stands for a level
    // played under unlimited life.
    e.FinishEnergy = GameCtrl::Instance().isUnlimitedLife ? -1 : player.getCurrentLife();
    if (GameCtrl::Instance().PlayingType == PuzzleType::DC) {
        e.YmdDate = GameCtrl::Instance().DCDate.ToString("yyyyMMdd");
        e.Step = GameCtrl::Instance().DCdayLevel;
        // True when the daily level being played belongs to the current day, false for one from
        // another day.
        e.IsToday = Vastrel::DateTimeUtil::CalcDiffDay(GameCtrl::Instance().DCDate,
                                                       Vastrel::DateTimeUtil::Now()) == 0;
    }
    e.Trigger();
}

void OutOfSpaceUI::OnGiveUp() {
    auto* fail = dynamic_cast<LevelFailUI*>(UIHelp::Open(UIName::LevelFailUI));
    if (!fail) return;
    // The callbacks are stored in the fail screen and can outlast this dialog, so they hold a Ref
    // and test it before starting a flow.
    engine::Ref<OutOfSpaceUI> self(this);
    fail->quitGame = [self] {
        if (self) QuitFlow(self).detach("OutOfSpaceUI quit");
    };
    fail->retryGame = [self] {
        if (self) RetryFlow(self).detach("OutOfSpaceUI retry");
    };
}

engine::Task<void> OutOfSpaceUI::QuitFlow(engine::Ref<OutOfSpaceUI> self) {
    self->failTrack();
    GameCtrl::Instance().Quit(false);
    co_await self->Close();
    UIHelp::Open(UIName::MainUI);
    // Drops the callback that started this flow, so it can't quit twice. The coroutine has its own
    // copy of `self`, which clearing the callback does not touch.
    if (LevelFailUI* fail = failScreen()) fail->quitGame = nullptr;
    LogicMng::Instance()
        .AdLogic.ShowInterstitial(InterstitialAdFrom::LevelFailOutOfCell)
        .detach("interstitial");
}

engine::Task<void> OutOfSpaceUI::RetryFlow(engine::Ref<OutOfSpaceUI> self) {
    self->failTrack();
    co_await self->Close();
    LogicMng::Instance()
        .AdLogic.ShowInterstitial(InterstitialAdFrom::LevelFailOutOfCell)
        .detach("interstitial");
    // Comes after the charge in failTrack, so it asks for a life beyond the one just lost. The ad
    // above is not awaited, so neither outcome waits for it to end.
    if (DataMng::Instance().PlayerData.checkLife(1)) {
        GameCtrl::Instance().restartGame();
        co_return;
    }
    if (auto* life = dynamic_cast<LifeUI*>(UIHelp::Open(UIName::LifeUI)))
        life->closeAction = leaveOrRestartAfterLives;
}

}  // namespace Quorrel
