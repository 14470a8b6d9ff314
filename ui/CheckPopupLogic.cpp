/*
 * Runs one pop-up pass at a time. PopUpIfNeeded filters and sorts the table rows, keeps the types
 * that are due in popUpList, and ShowPopUpUI opens the first. The name of an opened screen sits in
 * willPopUpList until its closing message arrives; once that list is empty, advance shows the next
 * type or sets isFinished, which lets the waiting PopUpIfNeeded complete. Closings can arrive
 * inside a Show call, so the advances counter tells the outer call that the queue has already
 * moved on.
 */
#include "ui/CheckPopupLogic.h"

#include <algorithm>
#include <memory>

#include "board/solver/AIConfig.h"
#include "engine/core/Log.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/FinishCloseUIEvent.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/core/Util.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "ui/PopUpUI.h"
#include "ui/PopupOrderTable.h"
#include "ui/UIManager.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;

namespace {

// A position of 0, also given for an unknown moment, keeps the row out of the pass.
int orderOf(const PopupOrderElement& row, CheckPopUpkCondition condition) {
    switch (condition) {
        case CheckPopUpkCondition::MainOrder:
            return row.MainOrder;
        case CheckPopUpkCondition::LevelStartOrder:
            return row.LevelStartOrder;
        case CheckPopUpkCondition::NextLevelOrder:
            return row.NextLevelOrder;
        case CheckPopUpkCondition::ForegroundOrder:
            return row.ForegroundOrder;
    }
    return 0;
}

/// The rows of the moment's pass, in its order; equal positions keep their table order.
std::vector<PopupOrderElement*> rowsOf(CheckPopUpkCondition condition) {
    std::vector<PopupOrderElement*> rows;
    for (PopupOrderElement* row : GameTable::GetTable<PopupOrderTable>().GetAllElement())
        if (orderOf(*row, condition) > 0) rows.push_back(row);
    // For example, positions 2, 0, 1, 2 give the third row, then the first, then the fourth.
    std::stable_sort(rows.begin(), rows.end(),
                     [condition](const PopupOrderElement* a, const PopupOrderElement* b) {
                         return orderOf(*a, condition) < orderOf(*b, condition);
                     });
    return rows;
}

bool isOpen(const std::string& uiName) {
    auto* manager = Vastrel::UI::UIManager::Instance();
    return manager && manager->GetUIByName(uiName);
}

}  // namespace

void CheckPopupLogic::Init() {
    RegisterEvents();
}

void CheckPopupLogic::RegisterEvents() {
    Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
        TavoEventName::FinishCloseUI,
        Vastrel::EventManager::TavoEventHandle::bind<&CheckPopupLogic::FinishCloseUI>(this));
    TrackEventMng::Instance().AddEventListener(
        Vastrel::Track::TrackEventType::EnterForeground,
        Vastrel::Track::TrackListener::bind<&CheckPopupLogic::OnEnterForeground>(this),
        TrackEventMng::Priority::Low);
}

engine::Task<bool> CheckPopupLogic::PopUpIfNeeded(CheckPopUpkCondition condition) {
    // Passes do not overlap: a call during a running pass queues nothing and returns true.
    if (!isFinished) co_return true;

    AddPopUp(rowsOf(condition));
    engine::Log::info("popUpList.Count:" + std::to_string(popUpList.size()));

    // Must be cleared before ShowPopUpUI, because WillPopUI ignores names while isFinished is
    // true.
    isFinished = false;
    if (popUpList.empty())
        isFinished = true;
    else
        ShowPopUpUI();

    auto passEnd = waitForPassEnd();
    co_await passEnd;
    co_return !popUpList.empty();
}

engine::Task<void> CheckPopupLogic::waitForPassEnd() {
    return Vastrel::AsyncHelp::WaitUntil([this] { return isFinished; });
}

void CheckPopupLogic::AddPopUp(const std::vector<PopupOrderElement*>& allElements) {
    // With this switch on nothing is queued, so the pass ends as soon as it starts.
    if (AIConfig::Instance()->IsCloseAllPopUp) return;
    for (const PopupOrderElement* row : allElements) {
        engine::Log::info("<color=green>AddPopUp--></color> " + row->Name + " " +
                          std::to_string(row->MainOrder));
        // A row with Eat 1 is queued only if nothing is queued ahead of it. With A due, B (Eat 1)
        // and C due, the queue becomes A, C; if A is not due, B can enter.
        if (row->Eat == 1 && !popUpList.empty()) continue;
        const std::unique_ptr<PopUpUI> popUp = PopUpUI::Create(PopUpUI::GetType(row->Name));
        if (!popUp) continue;
        if (popUp->IsNeedToShow()) {
            engine::Log::info("AddPopUp Type:" + std::string(PopUpUITypeName(popUp->type)));
            popUpList.push_back(popUp->type);
        }
    }
}

void CheckPopupLogic::ShowPopUpUI() {
    // A pop-up whose feature changed its mind since the queue was built opens nothing; its
    // closing would never come, so the pass stops waiting for it and moves on at once.
    while (!popUpList.empty()) {
        const std::unique_ptr<PopUpUI> popUp = PopUpUI::Create(popUpList.front());
        // Removed before Show, so a closing handled inside Show continues with the next type.
        popUpList.erase(popUpList.begin());
        if (!popUp) continue;
        const std::string uiName = popUp->GetUIName();
        // Registered before Show, so a closing sent during it finds its name.
        WillPopUI(uiName);
        const unsigned before = advances;
        popUp->Show();
        // Nothing more to do here if Show ended the pass, already led to an advance, or left its
        // screen open; in the last case that screen's closing continues the pass.
        if (isFinished || advances != before || isOpen(uiName)) return;
        // The name is already gone, for instance through TerminatePopUp, so this call leaves the
        // pass alone.
        if (!removeOneWillPop(uiName)) return;
        engine::Log::warning("CheckPopupLogic " + uiName + " opened no screen");
        // Another name, such as a follow-up window registered by Show, is still awaited, and its
        // closing will move the pass on.
        if (!willPopUpList.empty()) return;
        ++advances;
    }
    isFinished = true;
}

void CheckPopupLogic::advance() {
    ++advances;
    if (!popUpList.empty())
        ShowPopUpUI();
    else
        isFinished = true;
}

bool CheckPopupLogic::removeOneWillPop(const std::string& uiName) {
    // Removes a single match, so a name registered twice needs two closings.
    const auto it = std::find(willPopUpList.begin(), willPopUpList.end(), uiName);
    if (it == willPopUpList.end()) return false;
    willPopUpList.erase(it);
    return true;
}

void CheckPopupLogic::FinishCloseUI(Vastrel::BaseEventParams* param) {
    auto* closed = dynamic_cast<Vastrel::EventManager::FinishCloseUIEvent*>(param);
    if (!closed) return;
    engine::Log::info(std::string("FinishCloseUI isFinished: ") + Vastrel::Util::BoolText(isFinished));
    engine::Log::info("FinishCloseUI CloseUIName: " + closed->CloseUIName);
    if (isFinished) return;
    removeOneWillPop(closed->CloseUIName);
    // Other awaited screens still hold the pass back; the last closing advances it.
    if (!willPopUpList.empty()) return;
    advance();
}

void CheckPopupLogic::OnEnterForeground(Vastrel::Track::TrackEvent& e) {
    if (!dynamic_cast<Vastrel::Track::EnterForegroundTrackEvent*>(&e)) {
        engine::Log::error("CheckPopupLogic OnEnterForeground Error Type:" + e.Type());
        return;
    }
    engine::Log::info("CheckPopupLogic OnEnterForeground");
    auto* manager = Vastrel::UI::UIManager::Instance();
    const std::string top = manager ? manager->GetTopUIName().value_or("") : "";
    engine::Log::info("topUIName: " + top);
    if (top == "MainUI" || (top == "GameUI" && GameCtrl::Instance().isGaming)) {
        engine::Log::info("CheckPopupLogic PopUpIfNeeded");
        PopUpIfNeeded(CheckPopUpkCondition::ForegroundOrder).detach();
    }
}

void CheckPopupLogic::WillPopUI(const std::string& uiName) {
    if (isFinished) return;
    willPopUpList.push_back(uiName);
}

void CheckPopupLogic::TerminatePopUp(const std::string& excludeWillPopName) {
    // isFinished stays as it is: with the queue emptied, a running pass ends at the next closing
    // that leaves no awaited name.
    std::erase_if(willPopUpList, [&](const std::string& name) { return name != excludeWillPopName; });
    popUpList.clear();
}

void CheckPopupLogic::EndPass() {
    popUpList.clear();
    willPopUpList.clear();
    isFinished = true;
}

}  // namespace Quorrel
