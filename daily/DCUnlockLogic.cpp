/*
 * Decides from the level kind, the player's level and a saved flag whether the announcement is
 * due, and saves that flag before opening the screen.
 */
#include "daily/DCUnlockLogic.h"

#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "level/GameUtils.h"
#include "ui/UIHelp.h"

namespace Quorrel {

bool DCUnlockLogic::IsNeedToShow() const {
    auto& data = DataMng::Instance();
    // Equality, not "at least": a player already past the unlock level does not qualify.
    return GameUtils::GetLevelKind() == LevelKind::Regular &&
           data.PlayerData.Level == GameConfig::DC::UnlockLevel() && !data.DCData.IsNewFeatureShowed;
}

void DCUnlockLogic::Show() {
    auto& dc = DataMng::Instance().DCData;
    dc.IsNewFeatureShowed = true;
    dc.Save();
    UIHelp::Open("DCUnlockUI");
}

}  // namespace Quorrel
