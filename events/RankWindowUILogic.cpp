/*
 * Gates and opens the league intro through one saved flag: IsNeedToShow requires IsFirstStart to
 * be still set, and Show clears it before opening the window, so a later check fails until the
 * flag is set again.
 */
#include "events/RankWindowUILogic.h"

#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/MainUI.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace Quorrel {

namespace {

bool OnHomePage() {
    auto* manager = Vastrel::UI::UIManager::Instance();
    if (!manager) return false;
    // The cast gives null for a window of another class, and that counts as not being home.
    const auto* home = dynamic_cast<const MainUI*>(manager->GetUIByName("MainUI"));
    return home && home->isMainPage();
}

}  // namespace

bool RankWindowUILogic::IsNeedToShow() const {
    const auto& league = LogicMng::Instance().RankLogic;
    const auto& record = DataMng::Instance().RankData;
    return (OnHomePage() || GameCtrl::Instance().isPlayingRegular()) && record.IsFirstStart &&
           !record.isActivityEnd() && league.CheckUnlockRank() && league.IsStatusGo();
}

void RankWindowUILogic::Show() {
    auto& record = DataMng::Instance().RankData;
    record.IsFirstStart = false;
    record.Save();
    UIHelp::Open(UIName);
}

}  // namespace Quorrel
