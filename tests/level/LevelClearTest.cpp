/*
 * Takes the level-clear screen through its opening sequence and its ways out: continue, video,
 * home and close. A test calls win() for the state a won level leaves, open() to bring the screen
 * up and finished() to wait for the sequence; labels read before finished() show the old progress,
 * those read after it the new one. Coins are followed twice: player().Cash is the record, while
 * flown() measures what the coin bar was told to show. The last test measures the layout on screen
 * at three window sizes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "foundation/config/GameConfig.h"
#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "monetization/AdLogic.h"
#include "monetization/FlyCashUI.h"
#include "tests/level/ResultFixture.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace {

using Quorrel::GameCtrl;
using Quorrel::LevelClearUI;

const std::string kPanel = "LevelclearUI/panelCanvasGroup/";

class LevelClearTest : public resulttest::ResultTest {
  protected:
    /// The state a won level leaves: the record already on the next level, the life released;
    /// any box coins are the controller's business and left out here.
    void win(int level, Quorrel::PuzzleType type = Quorrel::PuzzleType::Regular, int lives = 5,
             int cash = 100) {
        setWallet(lives, cash);
        // The record runs one ahead of the level played: win(10) leaves Level 11 and
        // PlayingLevelId 10, and the bar must still end on 10/10.
        player().Level = level + 1;
        player().Save();
        auto& ctrl = GameCtrl::Instance();
        ctrl.PlayingType = type;
        ctrl.PlayingLevelId = level;
        Quorrel::MatchLevelData data;
        data.Level = level;
        ctrl.matchLevelData = data;
        videoCaps(R"({"1": 20})");
    }
    LevelClearUI* open() {
        auto* screen = dynamic_cast<LevelClearUI*>(Quorrel::UIHelp::Open(Quorrel::UIName::LevelClearUI));
        // Three steps let the screen write its first texts while the bar still shows the progress
        // before the win.
        h->step(3);
        return screen;
    }
    bool finished(LevelClearUI* s) {
        return h->runUntil([&] { return s->isAnimFinished; }, 5);
    }
    float fill() {
        return h->find(kPanel + "NormalPart/progressBg/LevelProgressBarImg")
            ->get<engine::Image>()
            ->fillAmount();
    }
    std::string progress() { return text(kPanel + "NormalPart/progressBg/LevelProgressTxt"); }
    /// Coins the coin bar has been told to count up since the last call.
    int flown() {
        const int now = Quorrel::FlyCashUI::CurDisplayCash;
        const int delta = now - shownCash;
        shownCash = now;
        return delta;
    }
    int shownCash = 0;
};

TEST_F(LevelClearTest, ChapterEndComesWithEarlyButtonsThenFillsTheBarAndPaysTheBoxOnce) {
    // Level 10 fills the bar of ten, so this win has a chapter box.
    win(10);
    LevelClearUI* s = open();
    EXPECT_TRUE(shown(kPanel + "downBtnNode/ContinueBtn")) << "the buttons come with Open3 at once";
    EXPECT_TRUE(shown(kPanel + "upBtnNode/RvBtn"));
    EXPECT_FALSE(s->GetAnimator()->hasState("Open"));
    EXPECT_EQ(s->GetAnimator()->currentStateName(), "Open3") << "the base open must not replace it";
    EXPECT_EQ(progress(), "9/10");
    EXPECT_FLOAT_EQ(fill(), 0.9f);
    // The video's own 40 plus the 50 of the chapter box; a win without a box shows +40.
    EXPECT_EQ(text(kPanel + "upBtnNode/RvBtn/ShowRVCash"), "+90");
    EXPECT_TRUE(shown(kPanel + "titleNode/LevelClearObj"));
    EXPECT_FALSE(shown(kPanel + "titleNode/WinObj"));
    EXPECT_TRUE(h->runUntil([&] { return s->isSkip; }, 2));

    ASSERT_TRUE(finished(s));
    EXPECT_EQ(progress(), "10/10");
    EXPECT_FLOAT_EQ(fill(), 1.0f);
    EXPECT_EQ(player().Cash, 100) << "the win pays the box; the screen only shows it";
    EXPECT_EQ(events["ChapterReward"], 1);
    EXPECT_EQ(lastJson["ChapterReward"].value("RewardCash", 0), 50);
    // Level 10 closes the first ten, and the event carries the number of the chapter that starts
    // at level 11.
    EXPECT_EQ(lastJson["ChapterReward"].value("Chapter", 0), 2);
    EXPECT_TRUE(shown(kPanel + "NormalPart/GiftReward"));

    // Drops what was counted so far, so the next reading holds only the flight started by the tap.
    flown();
    ASSERT_TRUE(h->tap(kPanel + "downBtnNode/ContinueBtn"));
    h->step(2);
    EXPECT_EQ(flown(), 50) << "the box coins fly before the next level";
    // A life at stake is the sign that the next level has started. Two steps after the tap it has
    // not, though the coins are already on their way.
    EXPECT_FALSE(lifeAtStake());
    EXPECT_TRUE(h->runUntil([&] { return lifeAtStake(); }, 5));
    EXPECT_FALSE(isOpen("LevelclearUI"));
}

// The progress label as the screen opens and after its sequence, and the amount on the video
// button.
struct ProgressCase {
    const char* name;
    int level;
    const char* before;
    const char* after;
    const char* video;
};

class LevelClearProgress : public LevelClearTest, public ::testing::WithParamInterface<ProgressCase> {};

// The label counts within a chapter of ten: level 7 goes from 6/10 to 7/10, and level 11 starts
// afresh from 0/10 to 1/10. Neither fills the bar, so no box is reported or shown.
TEST_P(LevelClearProgress, BarMovesFromTheLevelBeforeToTheLevelWon) {
    const ProgressCase c = GetParam();
    win(c.level);
    LevelClearUI* s = open();
    EXPECT_EQ(progress(), c.before);
    EXPECT_EQ(text(kPanel + "upBtnNode/RvBtn/ShowRVCash"), c.video);
    ASSERT_TRUE(finished(s));
    EXPECT_EQ(progress(), c.after);
    EXPECT_EQ(player().Cash, 100);
    EXPECT_EQ(events["ChapterReward"], 0);
    EXPECT_FALSE(shown(kPanel + "NormalPart/GiftReward"));
}

INSTANTIATE_TEST_SUITE_P(LevelClear, LevelClearProgress,
                         ::testing::Values(ProgressCase{"Seven", 7, "6/10", "7/10", "+40"},
                                           ProgressCase{"FirstOfAChapter", 11, "0/10", "1/10", "+40"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelClearTest, DailyShowsTheDayAndItsVideoAmount) {
    win(3, Quorrel::PuzzleType::DC);
    // The day label is taken from this date, so the test does not depend on the clock.
    GameCtrl::Instance().DCDate = Vastrel::DateTime(2026, 3, 17);
    LevelClearUI* s = open();
    ASSERT_TRUE(finished(s));
    EXPECT_TRUE(shown(kPanel + "DCPart"));
    EXPECT_FALSE(shown(kPanel + "NormalPart"));
    EXPECT_TRUE(shown(kPanel + "titleNode/WinObj"));
    EXPECT_EQ(text(kPanel + "DCPart/calendar/DCDayText"), "17");
    // A daily win offers 50 where a regular one without a box offers 40.
    EXPECT_EQ(text(kPanel + "upBtnNode/RvBtn/ShowRVCash"), "+50");
}

// With no life left, continuing goes through the lives screen and back here: the box of this
// win opens, reports and flies once, however often the screen comes back.
TEST_F(LevelClearTest, ReopenFromTheLivesScreenPaysTheChapterBoxOnce) {
    // No lives force the detour, and 1000 coins pay for the refill at 25 per life.
    win(10, Quorrel::PuzzleType::Regular, 0, 1000);
    LevelClearUI* s = open();
    ASSERT_TRUE(finished(s));
    flown();
    ASSERT_TRUE(h->tap(kPanel + "downBtnNode/ContinueBtn"));
    EXPECT_TRUE(h->runUntil([&] { return top() == "LifeUI"; }, 5));
    // The box coins fly on the tap, before the lives screen, so the return must not fly them
    // again.
    EXPECT_EQ(flown(), 50);
    ASSERT_TRUE(ready("LifeUI"));
    ASSERT_TRUE(h->tap("LifeUI/Panel/coinNode/okBtn"));
    h->step(3);
    EXPECT_TRUE(h->runUntil([&] { return top() == "LevelclearUI"; }, 2));
    // The screen runs its sequence again on return, which is where a second box report would come
    // from.
    ASSERT_TRUE(finished(s));
    EXPECT_EQ(events["ChapterReward"], 1);
    EXPECT_EQ(player().Cash, 1000 - 25 * Quorrel::GameConfig::EnergyMax()) << "the refill only";
    EXPECT_EQ(text(kPanel + "upBtnNode/RvBtn/ShowRVCash"), "+40")
        << "the box is not counted into the video again";
    flown();
    ASSERT_TRUE(h->tap(kPanel + "downBtnNode/ContinueBtn"));
    EXPECT_TRUE(h->runUntil([&] { return lifeAtStake(); }, 5));
    EXPECT_EQ(flown(), 0) << "nor flown again";

    // The next win opens its own box.
    win(20, Quorrel::PuzzleType::Regular, 5, 0);
    s = open();
    ASSERT_TRUE(finished(s));
    EXPECT_EQ(events["ChapterReward"], 2);
    EXPECT_TRUE(shown(kPanel + "NormalPart/GiftReward"));
    // The win was set up with no coins, so a box paid by the screen itself would show here.
    EXPECT_EQ(player().Cash, 0);
    EXPECT_FLOAT_EQ(s->node()->get<engine::CanvasGroup>()->alpha(), 1.0f) << "closed before, shown again";
}

TEST_F(LevelClearTest, HomeLeavesWithoutALevelQuit) {
    win(7);
    LevelClearUI* s = open();
    ASSERT_TRUE(finished(s));
    s->onHomeBtnClick();
    // At 60 steps a second, 10 steps are about 0.17 s and still inside the wait; the 20 below
    // bring it to 0.5 s.
    h->step(10);
    EXPECT_TRUE(isOpen("GameUI")) << "home waits 0.3 s";
    h->step(20);
    EXPECT_EQ(top(), "MainUI");
    EXPECT_FALSE(isOpen("GameUI")) << "the level was quit";
    EXPECT_EQ(events["LevelQuit"], 0);
}

TEST_F(LevelClearTest, CloseGoesHomeAndButtonsWaitForTheSequence) {
    win(7);
    // With an empty table no video is offered, so the video button stays hidden even after the
    // sequence.
    videoCaps("{}");
    loadTables();             // the piggy-bank screen prices its product
    player().BankCash = 750;  // the piggy-bank window is due: no early buttons
    LevelClearUI* s = open();
    EXPECT_FALSE(s->skip);
    EXPECT_EQ(s->GetAnimator()->currentStateName(), "Open1");
    EXPECT_FALSE(shown(kPanel + "downBtnNode/ContinueBtn"));
    // Called directly because the button is not on screen yet; during the sequence the call must
    // start no level.
    s->OnContinue();
    EXPECT_FALSE(lifeAtStake());
    // The piggy-bank window comes up during the sequence, so it is closed before the end is waited
    // for.
    ASSERT_TRUE(h->runUntil([&] { return top() == "PiggyBankUI"; }, 5));
    ASSERT_TRUE(ready("PiggyBankUI"));
    ASSERT_TRUE(h->tap("PiggyBankUI/Panel/closeBtn"));
    ASSERT_TRUE(finished(s));
    EXPECT_TRUE(shown(kPanel + "downBtnNode/ContinueBtn"));
    EXPECT_FALSE(shown(kPanel + "upBtnNode/RvBtn"));
    ASSERT_TRUE(h->tap(kPanel + "CloseBtn"));
    h->step(30);
    EXPECT_EQ(top(), "MainUI");
    EXPECT_FALSE(isOpen("GameUI")) << "the level was quit";
}

TEST_F(LevelClearTest, VideoFliesItsCoinsAndContinues) {
    win(10);
    // Without this the tap leads to the notice, as the next test shows.
    ads->setRewardedAvailable(true);
    LevelClearUI* s = open();
    ASSERT_TRUE(finished(s));
    flown();
    ASSERT_TRUE(h->tap(kPanel + "upBtnNode/RvBtn"));
    EXPECT_TRUE(h->runUntil([&] { return lifeAtStake(); }, 5));
    // The record grows by the video's 40 alone, while the display below moves by 40 + 50 = 90.
    EXPECT_EQ(player().Cash, 100 + 40) << "the ad rules pay the video; the box came with the win";
    EXPECT_EQ(flown(), 90) << "one flight of the video's amount, the box's coins in it";
}

TEST_F(LevelClearTest, NoVideoReadyPromptsAndStays) {
    win(7);
    LevelClearUI* s = open();
    ASSERT_TRUE(finished(s));
    ASSERT_TRUE(h->tap(kPanel + "upBtnNode/RvBtn"));
    h->step(20);
    EXPECT_EQ(top(), "NoticeUI");
    // The win screen stays underneath, so the player can still choose another way out.
    EXPECT_TRUE(isOpen("LevelclearUI"));
    EXPECT_FALSE(lifeAtStake());
}

}  // namespace

namespace {

// A rectangle in screen coordinates, x0 <= x1 and y0 <= y1, with y growing downwards. Boxes that
// only touch do not overlap, while a box whose edges coincide with the outer one still counts as
// inside.
struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

Box onScreen(const engine::Node* n) {
    // Starts inside out, so the first corner sets all four sides and the others widen them; the
    // order of the corners does not matter.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& c : n->worldCorners()) {
        const engine::Vec2 p = engine::Canvas::worldToScreen(c);
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
}

}  // namespace

TEST_F(LevelClearTest, ThePanelsAndButtonsStandApartOnOneCardWithTheCloseButtonOnItsCorner) {
    // The level clear over a board: an opaque card holds every panel, so the board does not
    // show through them, no two of them overlap, and the close button sits on the card's
    // corner at every window size rather than in a far corner of a wide window.
    win(41);
    LevelClearUI* s = open();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(finished(s));
    engine::Node* root = s->node();
    engine::Node* card = root->find("contentBg");
    engine::Node* core = root->find("contentBgCore");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(core, nullptr);
    EXPECT_FLOAT_EQ(core->get<engine::Image>()->color.a, 1.0f) << "the board is hidden under the card";
    // Both race panels share one place; each is measured in it.
    for (const char* race : {"vadEridRankWidget", "redUzavRankWidget"})
        h->find(kPanel + race)->setLocalScale(1.0f);
    // Paths below the panel. The pairwise check covers all that are active, so a new panel only
    // needs its path added here.
    const char* parts[] = {"rankWidget",        "piggyHolder/piggyBankWidget",
                           "vadEridRankWidget", "downBtnNode/ContinueBtn",
                           "upBtnNode/RvBtn",   "NormalPart/progressBg"};
    // A reference, so the sizes written in the loop change the platform's own record.
    auto& device = h->platform().info;
    // Two portrait windows of the same 9:16 shape at different sizes, then a wide 3:2 one.
    for (auto [w, hgt] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1200, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        device.screenWidth = w;
        device.screenHeight = hgt;
        // The boxes are measured only after two steps, so the layout can follow the new size.
        h->step(2);
        // Panels are held to the opaque core rather than the whole card, since the core is what
        // hides the board.
        const Box inner = onScreen(core);
        EXPECT_TRUE(inner.inside(onScreen(card)));
        std::vector<std::pair<std::string, Box>> boxes;
        for (const char* part : parts) {
            engine::Node* n = h->find(kPanel + part);
            ASSERT_NE(n, nullptr) << part;
            // A panel this win does not show takes no room, so it is left out of both checks.
            if (!n->activeInHierarchy()) continue;
            boxes.emplace_back(part, onScreen(n));
            EXPECT_TRUE(boxes.back().second.inside(inner)) << part << " stands off the card";
        }
        // Starting j after i compares each pair once and never a box with itself.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].second.overlaps(boxes[j].second))
                    << boxes[i].first << " over " << boxes[j].first;
        // Overlapping the card while reaching past its right and top edges puts the button across
        // the top right corner; one wholly inside the card or wholly off it would fail.
        const Box close = onScreen(h->find(kPanel + "CloseBtn"));
        const Box outer = onScreen(card);
        EXPECT_TRUE(close.overlaps(outer)) << "the close button sits on the card";
        EXPECT_GT(close.x1, outer.x1) << "at its right edge";
        EXPECT_LT(close.y0, outer.y0) << "at its top";
    }
}
