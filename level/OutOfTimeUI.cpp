/*
 * Sells more time when a timed level's clock has run out, or leads to the fail screen. Buying
 * charges the coins, writes the new time into the level controller, restarts the in-game clock
 * from it and closes the dialog. Giving up passes the fail screen its quit and retry actions.
 */
#include "level/OutOfTimeUI.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "level/GameUI.h"
#include "level/GameUIHelper.h"
#include "level/LevelFailUI.h"
#include "level/RemainingTime.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(OutOfTimeUI);

using Vastrel::UI::UIBind;

void OutOfTimeUI::OnCreate() {
    BaseUI::OnCreate();
    GiveUpBtn = UIBind::Get<engine::Button>(node(), "GiveUpBtn", "OutOfTimeUI");
    AddTimeBtn = UIBind::Get<engine::Button>(node(), "AddTimeBtn", "OutOfTimeUI");
    TextAddTime = UIBind::Get<engine::Text>(node(), "TextAddTime", "OutOfTimeUI");
    TextCostCoin = UIBind::Get<engine::Text>(node(), "TextCostCoin", "OutOfTimeUI");
}

void OutOfTimeUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(GiveUpBtn, [this] { OnGiveUp(); });
    UIBind::Click(AddTimeBtn, [this] { OnAddTime(); });
    if (TextAddTime) TextAddTime->setText("+" + std::to_string(GameConfig::DCFailAddTime));
    if (TextCostCoin) TextCostCoin->setText(std::to_string(GameConfig::DCAddTimeCost));
    GameCtrl::Instance().CancelDCAdTimer();
}

namespace {

// Layouts without a clock (every level while timed mode is off) have nothing to restart.
void restartClock() {
    auto* ui = dynamic_cast<GameUI*>(GameUIHelper::GetGameUI());
    if (!ui || !ui->remainingTime) return;
    // `begin` reloads the time from the controller and clears `bCount`, so StartToCount has to
    // follow it; the other way round the clock would stand still.
    ui->remainingTime->begin();
    ui->remainingTime->StartToCount();
}

}  // namespace

void OutOfTimeUI::OnAddTime() {
    auto& player = DataMng::Instance().PlayerData;
    // Short of coins, the shop opens and the dialog stays up, so the player can buy coins and
    // press again.
    if (player.Cash < GameConfig::DCAddTimeCost) {
        UIHelp::OpenShopUIFromWithListType(OpenShopUIFrom::OutOfTimeWithoutCash, -1);
        return;
    }
    TimeoutContinueTrackEvent e;
    e.CostCash = GameConfig::DCAddTimeCost;
    e.Trigger();
    if (!player.delCash(GameConfig::DCAddTimeCost)) return;
    player.Save();
    // Has to be set before the restart, because the clock's `begin` copies its time left from
    // here.
    GameCtrl::Instance().LeftDCTime = GameConfig::DCFailAddTime;
    restartClock();
    // The clock is already set to count, but its update holds while another screen shares the UI
    // root, so the bought time doesn't run down behind this dialog.
    Close().detach("OutOfTimeUI close");
}

namespace {

void quitAfterTimeout() {
    GameCtrl::Instance().Quit(false);
    UIHelp::Open(UIName::MainUI);
    if (auto* fail =
            dynamic_cast<LevelFailUI*>(Vastrel::UI::UIManager::Instance()->GetUIByName(UIName::LevelFailUI)))
        fail->quitGame = nullptr;
}

}  // namespace

// Neither way charges the life at stake or raises an event: it stays marked, and is charged
// when the record is next loaded.
void OutOfTimeUI::OnGiveUp() {
    // Unlike the out-of-space dialog's callbacks, these two capture nothing, so they work whether
    // or not this dialog still exists.
    auto* fail = dynamic_cast<LevelFailUI*>(UIHelp::Open(UIName::LevelFailUI));
    if (!fail) return;
    fail->quitGame = quitAfterTimeout;
    fail->retryGame = [] { GameCtrl::Instance().restartGame(); };
}

}  // namespace Quorrel
