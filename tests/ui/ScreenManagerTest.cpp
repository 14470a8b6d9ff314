/*
 * Checks how the screen manager stacks, pauses, hides and reuses screens. Tests open and close
 * fixture screens by name through UIHelp, then compare the stack, the canvas sorting orders and
 * the hook log kept by RecordingUI. Animated screens are stepped frame by frame to look at the
 * states between the start and end of an opening or closing. OpenerUI adds the nested case, where
 * one screen opens another during its own Init.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/UIHelp.h"
#include "ui/UIOpenEventParams.h"

using namespace screentest;
using Quorrel::UIHelp;

namespace screentest {
ENGINE_COMPONENT(RecordingUI);

/// Opens ScreenB from inside its own Init, as the home screen starts its pop-up pass there.
class OpenerUI : public RecordingUI {
  public:
    ENGINE_COMPONENT_NAME(OpenerUI)
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override {
        // Runs first, so that Opener.Init is logged ahead of the calls that opening ScreenB
        // causes.
        RecordingUI::Init(data);
        UIHelp::Open("ScreenB");
    }
};
ENGINE_COMPONENT(OpenerUI);
}  // namespace screentest

TEST_F(ScreenTest, AClosedScreenIsHiddenAndReused) {
    auto* a = UIHelp::Open("ScreenA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"ScreenA.Init", "ScreenA.OnAfterOpen"}))
        << "without an animator the open sequence ends inside OpenUI";
    UIHelp::Close("ScreenA");
    EXPECT_EQ(ui().GetUIByName("ScreenA"), nullptr) << "hidden screens are not found";
    EXPECT_FALSE(ui().GetTopUIName().has_value());
    EXPECT_EQ(finished, 1);
    // Compares pointers: reopening has to take the instance out of the hidden list and put it back
    // under ShowUIRoot, not create a second one.
    EXPECT_EQ(UIHelp::Open("ScreenA"), a) << "the same instance comes back";
    EXPECT_TRUE(ui().hiddenList.empty());
    EXPECT_EQ(a->node()->parent(), ui().ShowUIRoot);
}

TEST_F(ScreenTest, OrdersFollowTheStackAndCloseResumesTheScreenBelow) {
    UIHelp::Open("ScreenA");
    UIHelp::Open("ScreenB");
    UIHelp::Open("ScreenC");
    // Orders start at 200 and rise by 100 for each place in the stack. When ScreenB leaves,
    // ScreenC moves down one place, from 400 to 300.
    EXPECT_EQ(order("ScreenA"), 200);
    EXPECT_EQ(order("ScreenB"), 300);
    EXPECT_EQ(order("ScreenC"), 400);
    EXPECT_TRUE(ui().GetUIByName("ScreenB")->IsUiPause());
    calls.clear();
    UIHelp::Close("ScreenB");
    EXPECT_EQ(order("ScreenA"), 200);
    EXPECT_EQ(order("ScreenC"), 300);
    EXPECT_EQ(calls, std::vector<std::string>{"ScreenB.OnResume"})
        << "closing a screen below the top resumes the first not-closing one below the top: itself";
    calls.clear();
    UIHelp::Open("ScreenA");  // already open: to the top, Init again
    EXPECT_EQ(ui().GetStackUINames(), (std::vector<std::string>{"ScreenC", "ScreenA"}));
    // ScreenA was covered, yet returning to the top through Open runs Init again and not OnResume.
    EXPECT_EQ(calls, (std::vector<std::string>{"ScreenC.OnPause", "ScreenA.Init", "ScreenA.OnAfterOpen"}));
}

TEST_F(ScreenTest, AnAnimatedScreenBlocksTapsUntilItsOpenStateHasPlayed) {
    auto* s = UIHelp::Open("AnimScreen");
    EXPECT_FALSE(s->canClick);
    h->step(2);
    // While the open animation plays, the node named Musk lies over the panel and takes the hit;
    // once canClick is true the same point reaches Panel.
    EXPECT_EQ(h->hitTest("AnimScreen/Panel")->name(), "Musk");
    EXPECT_TRUE(h->runUntil([&] { return s->canClick; }, 1.0));
    EXPECT_EQ(calls.back(), "AnimScreen.OnAfterOpen");
    EXPECT_EQ(h->hitTest("AnimScreen/Panel")->name(), "Panel");
    // The blocker sits 98 above its screen: 200 + 98 = 298, just under the 300 that the next
    // screen would get.
    EXPECT_EQ(s->GetMuskObject()->get<engine::Canvas>()->sortingOrder, 298);
}

TEST_F(ScreenTest, ReopeningDuringTheCloseKeepsTheScreen) {
    auto* s = UIHelp::Open("AnimScreen");
    h->runUntil([&] { return s->canClick; }, 1.0);
    auto closing = s->Close();
    // Three frames leave the close animation under way, which the IsClosing check confirms;
    // reopening after its end would test plain reuse instead.
    h->step(3);
    EXPECT_TRUE(s->IsClosing());
    UIHelp::Open("AnimScreen");
    // The interrupted close still has to run to completion, but without hiding the screen or
    // sending its message.
    EXPECT_TRUE(h->runUntil([&] { return closing.done(); }, 1.0));
    EXPECT_EQ(ui().GetTopUIName().value_or(""), "AnimScreen");
    EXPECT_EQ(finished, 0) << "no finishCloseUI for a close that was interrupted";
}

TEST_F(ScreenTest, ASecondCloseDuringTheFirstHidesOnce) {
    auto* s = UIHelp::Open("AnimScreen");
    h->runUntil([&] { return s->canClick; }, 1.0);
    auto first = s->Close();
    h->step(2);
    auto second = s->Close();
    // Both calls must finish, so a caller waiting on the second is not left hanging, while the
    // hiding and the message happen once.
    EXPECT_TRUE(h->runUntil([&] { return first.done() && second.done(); }, 1.0));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ui().hiddenList.size(), 1u);
}

TEST_F(ScreenTest, BadOpeningsChangeNothing) {
    UIHelp::Open("ScreenA");
    // The errors below are expected, so they are kept off the console; Log::count still sees them.
    engine::Log::setStderr(false);
    EXPECT_EQ(UIHelp::Open("NoSuchScreen"), nullptr);
    EXPECT_EQ(UIHelp::Open("NoBase"), nullptr);
    // The parameter types are swapped on purpose: close parameters go to OpenUI here, and open
    // parameters to CloseUI on the next line.
    EXPECT_EQ(ui().OpenUI(std::make_shared<Quorrel::UICloseEventParams>("ScreenA")), nullptr);
    ui().CloseUI(std::make_shared<Quorrel::UIOpenEventParams>("ScreenA"));
    ui().CloseUI(std::make_shared<Quorrel::UICloseEventParams>("NotOpen"));
    engine::Log::setStderr(true);
    EXPECT_EQ(engine::Log::count("UI/NoSuchScreen", engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::Log::count("UI/NoBase", engine::LogLevel::Error), 1u);
    EXPECT_EQ(engine::Log::count("UIManager OpenUI Fail", engine::LogLevel::Error), 1u);
    // Two CloseUI calls were made above, but a single error is expected between them.
    EXPECT_EQ(engine::Log::count("UIManager CloseUI Fail", engine::LogLevel::Error), 1u);
    EXPECT_EQ(ui().GetStackUINames(), std::vector<std::string>{"ScreenA"});
    // A failed opening must not have paused the screen that stays on top.
    EXPECT_FALSE(ui().GetUIByName("ScreenA")->IsUiPause());
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(ui().ShowUIRoot->childCount(), 1u) << "nothing half-made is left behind";
}

TEST_F(ScreenTest, AScreenOpeningAnotherInsideItsInitEndsBelowIt) {
    UIHelp::Open("ScreenA");
    calls.clear();
    UIHelp::Open("Opener");
    EXPECT_EQ(ui().GetStackUINames(), (std::vector<std::string>{"ScreenA", "Opener", "ScreenB"}));
    EXPECT_EQ(order("Opener"), 300);
    EXPECT_EQ(order("ScreenB"), 400);
    // Opener is already on the stack when its Init runs, so ScreenB lands above it and pauses it.
    // ScreenB's opening completes inside that Init, and Opener's own OnAfterOpen follows last.
    EXPECT_EQ(calls, (std::vector<std::string>{"ScreenA.OnPause", "Opener.Init", "Opener.OnPause",
                                               "ScreenB.Init", "ScreenB.OnAfterOpen", "Opener.OnAfterOpen"}));
}

TEST_F(ScreenTest, AScreenLeavingBelowKeepsAnOpeningScreensBlockerUnderWhatItOpened) {
    // The home screen reopened over a level's screen: its pass opens a pop-up inside Init, its
    // own open animation follows, and the level's screen leaves under both meanwhile.
    UIHelp::Open("ScreenA");
    auto* opener = UIHelp::Open("AnimOpener");
    ASSERT_EQ(ui().GetStackUINames(), (std::vector<std::string>{"ScreenA", "AnimOpener", "ScreenB"}));
    h->step(2);
    // Removing the bottom screen moves AnimOpener from 300 to 200 and ScreenB from 400 to 300. The
    // blocker has to move along to 298: left at its old height, it would lie above ScreenB and
    // swallow the taps.
    UIHelp::Close("ScreenA");
    ASSERT_FALSE(opener->canClick) << "still opening";
    EXPECT_EQ(order("AnimOpener"), 200);
    EXPECT_EQ(order("ScreenB"), 300);
    EXPECT_EQ(opener->node()->find("Musk")->get<engine::Canvas>()->sortingOrder, 298);
    EXPECT_TRUE(h->tap("ScreenB/Btn")) << "the pop-up takes the tap, not the blocker below it";
    EXPECT_TRUE(h->runUntil([&] { return opener->canClick; }, 1.0));
    // Tapped again after the opening has ended, to show that finishing it does not cover the
    // pop-up either.
    EXPECT_TRUE(h->tap("ScreenB/Btn"));
}

TEST_F(ScreenTest, ACoveredScreensButtonCannotBeReached) {
    UIHelp::Open("ScreenA");
    EXPECT_TRUE(h->tap("ScreenA/Btn"));
    UIHelp::Open("ScreenB");
    // A tap that lands on another node reports a test failure naming that node. The macro expects
    // exactly one such failure with this text, so the test passes because the tap is caught by
    // ScreenB.
    EXPECT_NONFATAL_FAILURE(h->tap("ScreenA/Btn"), "hit UIRoot/ShowUIRoot/ScreenB/Btn");
}
