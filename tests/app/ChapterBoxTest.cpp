// The chapter box of a won chapter end, when the game ends while the level-clear screen still
// animates: the next start reads the saved records alone.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "ui/UIManager.h"

using engine::testing::Harness;
using Quorrel::DataMng;

TEST(ChapterBox, AGameEndedDuringTheLevelClearAnimationKeepsTheBoxCoinsOnce) {
    std::filesystem::path folder;
    {
        auto o = apptest::offline();
        // The folder has to outlive the first harness, because its saved records are all that the
        // second one gets.
        o.keepDataFolder = true;
        Harness h(o);
        folder = h.dataFolder();
        apptest::startReturning(h, 10, 5, 100, {5, 3, 3, 3, 3});
        ASSERT_TRUE(apptest::winWithHints(h));
        auto* clear = dynamic_cast<Quorrel::LevelClearUI*>(
            Vastrel::UI::UIManager::Instance()->GetUIByName("LevelclearUI"));
        ASSERT_NE(clear, nullptr);
        // Three frames let the clear screen begin without finishing. The two checks below make
        // sure of that, and the end of the scope then ends the game in mid-animation.
        h.step(3);
        ASSERT_FALSE(clear->OpenBox) << "the game ends before the box has opened";
        ASSERT_FALSE(clear->isAnimFinished);
    }
    {
        auto o = apptest::offline();
        o.folder = folder;
        Harness h(o);
        h.start();
        h.step(30);
        auto& player = DataMng::Instance().PlayerData;
        EXPECT_EQ(player.Level, 11);
        // Exact on purpose: a lost reward would leave 100, and one paid again at the restart would
        // add ChapterReward twice.
        EXPECT_EQ(player.Cash, 100 + Quorrel::GameConfig::ChapterReward);
        EXPECT_EQ(player.getCurrentLife(), 5) << "the win was saved, so no life is charged";
        EXPECT_FALSE(Quorrel::GameCtrl::Instance().isGaming);
    }
    // Both harnesses are gone by now, so nothing still uses the folder.
    std::filesystem::remove_all(folder);
}
