/*
 * Carries out the exit from the regular level to the home screen as one fixed run of steps. The
 * pop-up's close is detached, so MainUI is requested without waiting for it to end.
 */
#include "daily/DCPopUpGo.h"

#include <memory>

#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/BaseUI.h"
#include "ui/UIHelp.h"
#include "ui/UIOpenEventParams.h"

namespace Quorrel {

void DCPopUpGo(Vastrel::UI::BaseUI& screen, const std::string& uiName) {
    LogicMng::Instance().CheckPopupLogic.TerminatePopUp(uiName);
    DataMng::Instance().PlayerData.gameClearDelLife();
    GameCtrl::Instance().Quit(true);
    screen.Close().detach(uiName + " close");
    // Page index 2, the daily page.
    UIHelp::Open(std::make_shared<UIOpenEventParams>("MainUI", 3, "", "", std::any{}, std::nullopt));
}

}  // namespace Quorrel
