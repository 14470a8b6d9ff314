/*
 * Finds the level screen by its registered name, giving null without a UI manager.
 */
#include "level/GameUIHelper.h"

#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

Vastrel::UI::BaseUI* GameUIHelper::GetGameUI() {
    auto* manager = Vastrel::UI::UIManager::Instance();
    return manager ? manager->GetUIByName(UIName::GameUI) : nullptr;
}

}  // namespace Quorrel
