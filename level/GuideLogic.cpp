/*
 * Runs the tutorials from bus messages and saved step numbers. A level-start message leads through
 * Check and checkGuide, which make one tutorial current in curType and show its step on the
 * tutorial screen. Later player actions arrive at FinishCurAndNext, which raises the saved step
 * and either shows the next one or ends the tutorial. Progress lives in OtherData.GuideSteps,
 * indexed by GuideType, and Init must have registered the handlers before any of this can happen.
 */
#include "level/GuideLogic.h"

#include <algorithm>
#include <string>

#include "board/view/GameBoardHost.h"
#include "engine/core/Log.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/data/DataMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "level/GameUtils.h"
#include "level/GuideTable.h"
#include "level/GuideUI.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

namespace {

const std::vector<GuideElement*>& guideRows() {
    return GameTable::GetTable<GuideTable>().GetAllElement();
}

// Item types outside 0 to 2 are not governed by tutorials: their buttons may show and they never
// count as free.
bool isTool(ItemType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 2;
}

}  // namespace

int GuideLogic::GetGuideStep(GuideType type) {
    const auto& steps = DataMng::Instance().OtherData.GuideSteps;
    const int index = static_cast<int>(type);
    // The range test also covers a save with fewer entries and a type outside the list; both read
    // as never started.
    return index >= 0 && index < static_cast<int>(steps.size()) ? steps[index] : 0;
}

int GuideLogic::GetMaxStep(GuideType type) {
    int most = 0;
    for (const auto* row : guideRows())
        if (row->Type == static_cast<int>(type)) most = std::max(most, row->Step);
    return most;
}

const GuideElement* GuideLogic::FindStep(GuideType type, int step) {
    for (const auto* row : guideRows())
        if (row->Type == static_cast<int>(type) && row->Step == step) return row;
    return nullptr;
}

int GuideLogic::GetGuideLevel(GuideType type) {
    for (const auto* row : guideRows())
        if (row->Type == static_cast<int>(type)) return row->LevelId;
    engine::Log::warning("Guide table has no rows for tutorial " + std::to_string(static_cast<int>(type)) +
                         "; its tutorial level reads 0");
    return 0;
}

GuideType GuideLogic::GetGuideTypeByItemType(ItemType type) {
    switch (type) {
        case ItemType::Hint:
            return GuideType::Hint;
        case ItemType::Grid:
            return GuideType::ExtraGrid;
        case ItemType::Shuffle:
            return GuideType::Shuffle;
        default:
            return GuideType::Invalid;
    }
}

bool GuideLogic::IsGuideFinished(GuideType type) const {
    // Finished means the saved step has passed the last one: with three steps, 3 is still in
    // progress and 4 is finished. A tutorial without rows and with no progress compares 0 with 0
    // and is not finished.
    return GetMaxStep(type) < GetGuideStep(type);
}

bool GuideLogic::isGuidingByGuideType(GuideType type) const {
    // The first test makes a question about Invalid answer false even when no tutorial runs.
    return curType != GuideType::Invalid && curType == type;
}

bool GuideLogic::CanShowItemButton(ItemType type) const {
    if (!GameConfig::IsGuide() || !isTool(type)) return true;
    const int level = GetGuideLevel(GetGuideTypeByItemType(type));
    const int playerLevel = DataMng::Instance().PlayerData.Level;
    const auto& ctrl = GameCtrl::Instance();
    // A regular level must itself have reached the tool's level. For a tool from level 8, a player
    // at level 20 replaying level 5 does not see it, but sees it in other kinds of level.
    if (ctrl.PlayingType == PuzzleType::Regular) return ctrl.PlayingLevelId >= level && playerLevel >= level;
    return playerLevel >= level;
}

bool GuideLogic::isGuideLevelByItemType(ItemType type) const {
    if (!GameConfig::IsGuide() || !isTool(type)) return false;
    const auto& ctrl = GameCtrl::Instance();
    if (ctrl.PlayingType != PuzzleType::Regular) return false;
    // A tool without rows has level 0, which no level carries: it is never free.
    return ctrl.PlayingLevelId == GetGuideLevel(GetGuideTypeByItemType(type));
}

// Padding only adds entries, so existing progress survives. The handlers are bound to this object,
// which must stay in place while they are registered.
void GuideLogic::Init() {
    auto& other = DataMng::Instance().OtherData;
    while (static_cast<int>(other.GuideSteps.size()) < GuideCount) other.GuideSteps.push_back(0);
    other.Save();
    using Vastrel::EventManager::TavoEventHandle;
    auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
    bus.RegisterEventMessage(TavoEventName::LevelGuideStart,
                             TavoEventHandle::bind<&GuideLogic::OnLevelGuideStart>(this));
    bus.RegisterEventMessage(TavoEventName::LevelGridGuide,
                             TavoEventHandle::bind<&GuideLogic::OnLevelGridGuide>(this));
    bus.RegisterEventMessage(TavoEventName::LevelStep2Guide,
                             TavoEventHandle::bind<&GuideLogic::OnLevelStep2Guide>(this));
    // These messages share one handler that ignores its parameters, so each acts on whichever
    // tutorial is current.
    for (auto name : {TavoEventName::TouchToy, TavoEventName::PressHint, TavoEventName::PressGrid,
                      TavoEventName::PressShuffle, TavoEventName::PressCardBuyGuide})
        bus.RegisterEventMessage(name, TavoEventHandle::bind<&GuideLogic::FinishCurAndNext>(this));
    bus.RegisterEventMessage(TavoEventName::TriggerCardBuyGuide,
                             TavoEventHandle::bind<&GuideLogic::OnTriggerCardBuyGuide>(this));
}

// Changes the value in memory only; callers save afterwards. The type must be a real tutorial,
// because a negative one would become a huge index.
void GuideLogic::setGuideStep(GuideType type, int value) {
    auto& other = DataMng::Instance().OtherData;
    const auto index = static_cast<size_t>(type);
    if (other.GuideSteps.size() <= index) other.GuideSteps.resize(index + 1, 0);
    other.GuideSteps[index] = value;
}

void GuideLogic::OnLevelGuideStart(Vastrel::BaseEventParams*) {
    // The take-out tutorial waits for a full-ish tray or the first press of its button.
    if (isGuideLevelByItemType(ItemType::Grid)) return;
    Check();
}

void GuideLogic::OnLevelGridGuide(Vastrel::BaseEventParams*) {
    // A tutorial already on screen is not started a second time by another press of the button.
    if (curType == GuideType::ExtraGrid) return;
    Check();
}

void GuideLogic::Check() {
    if (!GameConfig::IsGuide() || GameUtils::GetLevelKind() != LevelKind::Regular) return;
    const int levelId = GameCtrl::Instance().PlayingLevelId;
    for (const auto* row : guideRows()) {
        if (row->TriggerType != 1 || row->LevelId != levelId) continue;
        // Only the first row triggered by this level counts. If its tutorial is already finished,
        // the loop ends and the collect-tile tutorial gets its chance below.
        if (checkGuide(static_cast<GuideType>(row->Type))) return;
        break;
    }
    CheckLevelStep(0);
}

// Freshman is handled before the finished test, so it starts over at step 1 each time. Others
// resume: a saved 2 continues at 2, and a saved 0 becomes 1.
bool GuideLogic::checkGuide(GuideType type) {
    auto& other = DataMng::Instance().OtherData;
    if (type == GuideType::Freshman) {
        setGuideStep(type, 1);
        other.Save();
        curType = type;
        step(type);
        return true;
    }
    if (IsGuideFinished(type)) return false;
    if (type == GuideType::GoldenLevel) {
        other.GuideGoldenLevel = GameCtrl::Instance().PlayingLevelId;
        other.Save();
    }
    if (GetGuideStep(type) < 1) setGuideStep(type, 1);
    other.Save();
    // Set before the step is shown, so isGuidingByGuideType already answers true while the
    // tutorial screen opens.
    curType = type;
    step(type);
    return true;
}

void GuideLogic::CheckLevelStep(int stepNumber) {
    if (!GameConfig::IsGuide() || GameUtils::GetLevelKind() != LevelKind::Regular) return;
    // Reads the controller's copy of the content, which GameUI fills before it sends the
    // level-start message. Levels with nothing to collect are skipped.
    const auto& level = GameCtrl::Instance().matchLevelData;
    if (!level || level->collectTotalCount <= 0) return;
    if (stepNumber == 1 || (stepNumber == 0 && GameConfig::IsOnlyLevel2()))
        checkGuide(GuideType::GoldenLevel);
}

// Reuses an open tutorial screen. The result is null both when opening fails and when the screen
// is of another class.
GuideUI* GuideLogic::openGuideUI() {
    auto* manager = Vastrel::UI::UIManager::Instance();
    auto* open = manager ? manager->GetUIByName(UIName::GuideUI) : nullptr;
    if (!open) open = UIHelp::Open(UIName::GuideUI);
    return dynamic_cast<GuideUI*>(open);
}

void GuideLogic::step(GuideType type) {
    const int s = GetGuideStep(type);
    engine::Log::info("type:" + std::to_string(static_cast<int>(type)) + " guideStep:" + std::to_string(s));
    if (auto* ui = openGuideUI())
        ui->PlayStep(type, s);
    else
        engine::Log::error("GuideLogic: the tutorial screen did not open");
}

// With no tutorial running this returns at once, so ordinary play can send the same messages
// freely.
void GuideLogic::FinishCurAndNext(Vastrel::BaseEventParams*) {
    if (curType == GuideType::Invalid || IsGuideFinished(curType)) return;
    auto* manager = Vastrel::UI::UIManager::Instance();
    auto* ui = manager ? dynamic_cast<GuideUI*>(manager->GetUIByName(UIName::GuideUI)) : nullptr;
    if (!ui) {
        engine::Log::error("GuideLogic FinishCurAndNext: the tutorial screen is not open");
        return;
    }
    const GuideType type = curType;
    // The finished step's number is kept because the saved value changes below, while the screen
    // still needs to know which step ended.
    const int s = GetGuideStep(type);
    // Raised first and taken back if the last Freshman step lacks its triple: at step 3 of 3 the
    // value becomes 4, then 3 again when only two tiles match, so the tutorial stays open.
    setGuideStep(type, s + 1);
    // The first moves end only with a tap that completes a triple.
    if (s == GetMaxStep(type) && type == GuideType::Freshman && GameBoardHost::RunningTrayMatchedCount() < 3)
        setGuideStep(type, s);
    DataMng::Instance().OtherData.Save();
    const bool isClose = IsGuideFinished(type);
    ui->FinishStep(type, s, isClose);
    if (isClose) curType = GuideType::Invalid;
    // Shows the next step, or the same one again if it was put back.
    if (curType != GuideType::Invalid && !IsGuideFinished(curType)) step(curType);
}

}  // namespace Quorrel
