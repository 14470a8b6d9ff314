#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/data/DataMng.h"
#include "foundation/analytics/TrackEventMng.h"
#include "level/GameCtrl.h"
#include "level/GuideUI.h"
#include "level/HintItem.h"
#include "tests/app/AppFixture.h"
#include "ui/UIManager.h"

using engine::testing::Harness;
using Quorrel::DataMng;
using Quorrel::GameCtrl;

namespace {

bool guideOpen() {
    auto* ui = Vastrel::UI::UIManager::Instance()->GetUIByName("GuideUI");
    return ui && !ui->IsClosing();
}

std::vector<int>& steps() {
    return DataMng::Instance().OtherData.GuideSteps;
}

/// The game started on a record at `level` (the first moves done), then that level played
/// until its taps are open.
void startAt(Harness& h, int level, std::vector<int> guide) {
    auto& data = DataMng::Instance();
    data.PlayerData.Level = level;
    data.PlayerData.SetItemNum(Quorrel::ItemType::Hint, 2);
    data.PlayerData.Save();
    data.OtherData.GuideSteps = std::move(guide);
    data.OtherData.Save();
    DataMng::ResetForTest();
    h.start();
    if (!GameCtrl::Instance().isGaming) GameCtrl::Instance().startOvalo(true);
    ASSERT_TRUE(
        h.runUntil([] { return GameCtrl::Instance().isGaming && GameCtrl::Instance().canClick; }, 20));
    h.step(10);
    ASSERT_EQ(GameCtrl::Instance().PlayingLevelId, level);
}

}  // namespace

TEST(GuideToolLevel, TheHintTutorialFreesTheButtonLiftsItThroughTheMaskAndResumesAtItsSecondStep) {
    std::filesystem::path folder;
    int hintEvents = 0;
    {
        auto o = apptest::offline();
        o.keepDataFolder = true;
        Harness h(o);
        folder = h.dataFolder();
        startAt(h, 2, {5, 0, 0, 0, 0});
        ASSERT_TRUE(guideOpen());
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "Hint", Vastrel::Track::TrackListener::keyed(&hintEvents, "spy",
                                                         [&](Vastrel::Track::TrackEvent&) { ++hintEvents; }));
        auto* guide =
            dynamic_cast<Quorrel::GuideUI*>(Vastrel::UI::UIManager::Instance()->GetUIByName("GuideUI"));
        const std::string hintBtn = "GameUI/ButtonContainer/HintSlot/HintItem/HintBtn";
        EXPECT_TRUE(h.find("GameUI/ButtonContainer/HintSlot/HintItem")
                        ->get<Quorrel::HintItem>()
                        ->FreeObj->activeInHierarchy());
        EXPECT_EQ(h.hitTest("GameUI/topBar/SettingBtn"), guide->MaskBtn->node());
        const int cash = DataMng::Instance().PlayerData.Cash;
        ASSERT_TRUE(h.tap(hintBtn));
        ASSERT_TRUE(h.runUntil([] { return steps()[1] == 2; }, 5));
        EXPECT_EQ(DataMng::Instance().PlayerData.getItemNum(Quorrel::ItemType::Hint), 2)
            << "free on its level";
        EXPECT_EQ(DataMng::Instance().PlayerData.Cash, cash);
        EXPECT_EQ(hintEvents, 0);
        Vastrel::Track::TrackEventMng::Instance().RemoveAllEventListener();
    }
    {
        auto o = apptest::offline();
        o.folder = folder;
        Harness h(o);
        h.start();
        if (!GameCtrl::Instance().isGaming) GameCtrl::Instance().startOvalo(true);
        ASSERT_TRUE(h.runUntil([] { return guideOpen(); }, 20));
        EXPECT_EQ(steps()[1], 2) << "resumed where it was left";
        auto* guide =
            dynamic_cast<Quorrel::GuideUI*>(Vastrel::UI::UIManager::Instance()->GetUIByName("GuideUI"));
        EXPECT_TRUE(guide->WithButtonPanel->activeSelf());
    }
    std::filesystem::remove_all(folder);
}

TEST(GuideToolLevel, TheTakeOutTutorialWaitsForTheFirstPressOfItsButton) {
    Harness h(apptest::offline());
    startAt(h, 4, {5, 3, 3, 0, 0});
    EXPECT_FALSE(guideOpen());
    ASSERT_TRUE(h.tap("GameUI/ButtonContainer/MagnetSlot/Magnet/MagnetBtn"));
    h.step(5);
    EXPECT_TRUE(guideOpen());
    EXPECT_EQ(Quorrel::LogicMng::Instance().GuideLogic.curType, Quorrel::GuideType::ExtraGrid);
}
