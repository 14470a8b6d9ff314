#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "board/model/LevelBoard.h"
#include "board/view/TileRegion.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "foundation/clock/DateTime.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

namespace apptest {

inline const std::string kHintBtn = "GameUI/ButtonContainer/HintSlot/HintItem/HintBtn";
inline const std::string kMagnetBtn = "GameUI/ButtonContainer/MagnetSlot/Magnet/MagnetBtn";

inline Quorrel::LevelBoard* runningBoard() {
    auto* region = Quorrel::TileRegion::instance;
    return region ? region->level() : nullptr;
}

inline bool screenOpen(const std::string& name) {
    auto* ui = Vastrel::UI::UIManager::Instance()->GetUIByName(name);
    return ui && !ui->IsClosing();
}

/// Saves a player who has played before (no first-run gifts, no unlimited lives) on `level`
/// with `lives`, `cash`, plenty of hints and the tutorial progress `guide`, for the next start.
inline void saveReturning(int level, int lives, int cash, std::vector<int> guide) {
    auto& data = Quorrel::DataMng::Instance();
    auto& p = data.PlayerData;
    p.FirstAccessTime = Vastrel::DateTime(2026, 1, 1);
    p.Level = level;
    p.Life = lives;
    p.LostLifeTime = Vastrel::DateTimeUtil::Now();
    p.Cash = cash;
    p.SetItemNum(Quorrel::ItemType::Hint, 99);
    p.Save();
    data.OtherData.GuideSteps = std::move(guide);
    data.OtherData.UpdateRewardAppVersion = Vastrel::AppConfig::Version;  // no update reward owed
    data.OtherData.LastDailyBonusTime = Vastrel::DateTimeUtil::Now();     // today's bonus taken
    data.OtherData.Save();
    Quorrel::DataMng::ResetForTest();
}

/// As `saveReturning`; then the game started and the home screen on top, taking taps.
inline void comeHome(engine::testing::Harness& h, int level, int lives, int cash, std::vector<int> guide) {
    saveReturning(level, lives, cash, std::move(guide));
    h.start();
    auto& ctrl = Quorrel::GameCtrl::Instance();
    ASSERT_FALSE(ctrl.isGaming) << "a returning player starts at home";
    auto* manager = Vastrel::UI::UIManager::Instance();
    ASSERT_TRUE(h.runUntil(
        [&] {
            auto* home = manager->GetUIByName("MainUI");
            engine::Node* musk = home ? home->node()->find("Musk") : nullptr;
            return home && manager->GetTopUIName().value_or("") == "MainUI" && home->canClick &&
                   !(musk && musk->activeInHierarchy());
        },
        20));
}

/// As `comeHome`, then Play tapped at home and the level played until its taps are open, with a
/// life at stake. When `beforePlay` is given, the home screen keeps running (on the wall clock
/// as well, for replies of loopback servers) until it holds.
inline void startReturning(engine::testing::Harness& h, int level, int lives, int cash,
                           std::vector<int> guide, const std::function<bool()>& beforePlay = {}) {
    comeHome(h, level, lives, cash, std::move(guide));
    if (::testing::Test::HasFatalFailure()) return;
    auto& ctrl = Quorrel::GameCtrl::Instance();
    if (beforePlay) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!beforePlay()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the home screen's condition never held";
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ASSERT_TRUE(h.tap("MainUI/pagesPanel/pageView/content/mainPage/PlayBtn"));
    ASSERT_TRUE(h.runUntil([&] { return ctrl.isGaming && ctrl.canClick; }, 20));
    h.step(10);
    ASSERT_EQ(ctrl.PlayingLevelId, level);
}

/// Steps until the tray's flights have landed and its triples have gone.
inline bool traySettled(engine::testing::Harness& h) {
    return h.runUntil(
        [] {
            auto* b = runningBoard();
            return !b || (!b->tray.CheckMatchTileListMoving() && b->tray.matchedTileList.empty());
        },
        5);
}

/// Taps one uncovered board tile that the hit test reaches and waits for its flight.
inline bool tapOpenTile(engine::testing::Harness& h) {
    auto* b = runningBoard();
    if (!b) return false;
    for (Quorrel::BoardTile* t : b->board.UpTiles) {
        if (t->IsCovered()) continue;
        engine::Node* view = h.find("Tile" + std::to_string(t->id));
        engine::Node* hit = view ? h.hitTest(view->path()) : nullptr;
        if (!hit || !(hit == view || hit->isChildOf(view))) continue;
        const bool ok = h.tap(view->path());
        h.runUntil([&] { return !runningBoard() || !runningBoard()->tray.CheckMatchTileListMoving(); }, 3);
        return ok;
    }
    return false;
}

/// Presses the hint button until `pred` holds, each press one triple; true once it does.
inline bool hintUntil(engine::testing::Harness& h, const std::function<bool()>& pred) {
    for (int presses = 0; presses < 200 && !pred(); ++presses) {
        if (!Quorrel::GameCtrl::Instance().canClick || !h.tap(kHintBtn))
            h.step(10);
        else
            traySettled(h);
    }
    return pred();
}

/// Plays the running level to its win with the hint button, each press one triple; true once
/// the level-clear screen is open.
inline bool winWithHints(engine::testing::Harness& h) {
    for (int presses = 0; presses < 200; ++presses) {
        if (screenOpen("LevelclearUI")) return true;
        if (!Quorrel::GameCtrl::Instance().canClick || !h.tap(kHintBtn)) {
            h.step(10);
            continue;
        }
        traySettled(h);
    }
    return h.runUntil([] { return screenOpen("LevelclearUI"); }, 5);
}

}  // namespace apptest
