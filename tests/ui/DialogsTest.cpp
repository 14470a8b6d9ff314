/*
 * Checks the prompt dialog, the busy overlay and the toast through the UIHelp calls that raise
 * them. The tests look the opened screen up by name, step frames until it accepts clicks or
 * disappears, and count callbacks and closings. Taps that must be blocked are expected to report a
 * failure naming the node that caught them.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/NoticeUI.h"
#include "ui/TipUI.h"
#include "ui/UIHelp.h"
#include "ui/UIOpenEventParams.h"

using namespace screentest;
using Quorrel::UIHelp;

TEST_F(ScreenTest, PromptOkRunsTheCallbackThenClosesAndTheMuskBlocksDuringOpen) {
    int ok = 0;
    UIHelp::Prompt("Are you sure?", "QUIT", [&] { ++ok; });
    auto* notice = dynamic_cast<Quorrel::NoticeUI*>(ui().GetUIByName("NoticeUI"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->OkBtnText->text(), "OK") << "no button text given";
    EXPECT_EQ(notice->TitleMsg->text(), "QUIT");
    h->step();
    // One frame in, the opening animation still runs and its blocker covers the button. The tap
    // then reports a test failure, and the macro passes only if that failure occurs and names the
    // blocker.
    EXPECT_NONFATAL_FAILURE(h->tap("NoticeUI/Panel/OkBtn"), "hit UIRoot/ShowUIRoot/NoticeUI/Musk");
    EXPECT_EQ(ok, 0);
    h->runUntil([&] { return notice->canClick; }, 1.0);
    h->screenshot(h->shot("NoticeUI.png"));
    EXPECT_TRUE(h->tap("NoticeUI/Panel/OkBtn"));
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(h->runUntil([&] { return !ui().GetUIByName("NoticeUI"); }, 1.0));
    EXPECT_EQ(finished, 1);
}

TEST_F(ScreenTest, PromptCloseButtonClosesWithoutTheCallback) {
    int ok = 0;
    UIHelp::Prompt(
        "Text", "Title", [&] { ++ok; }, "Yes");
    auto* notice = ui().GetUIByName("NoticeUI");
    h->runUntil([&] { return notice->canClick; }, 1.0);
    EXPECT_TRUE(h->tap("NoticeUI/Panel/Close"));
    EXPECT_TRUE(h->runUntil([&] { return !ui().GetUIByName("NoticeUI"); }, 1.0));
    EXPECT_EQ(ok, 0);
    // The open below must fail and log an error, since plain parameters carry no prompt data.
    // Stderr is muted just around it, and the log still counts the message.
    engine::Log::setStderr(false);
    UIHelp::Open("NoticeUI");  // plain parameters
    engine::Log::setStderr(true);
    EXPECT_EQ(engine::Log::count("NoticeUI Init Fail", engine::LogLevel::Error), 1u);
}

TEST_F(ScreenTest, TheBusyOverlayCatchesTapsMeantForADialog) {
    UIHelp::Prompt("Text", "Title");
    auto* notice = ui().GetUIByName("NoticeUI");
    h->runUntil([&] { return notice->canClick; }, 1.0);
    UIHelp::OpenWaiting();
    EXPECT_NONFATAL_FAILURE(h->tap("NoticeUI/Panel/OkBtn"), "WaitingUI/Overlay");
    h->screenshot(h->shot("WaitingUI.png"));
    UIHelp::CloseWaiting();
    EXPECT_TRUE(h->tap("NoticeUI/Panel/OkBtn"));
}

TEST_F(ScreenTest, AToastLivesOneAndAHalfSecondsFromTheLastShowTip) {
    struct Case {
        const char* name;
        int secondAfterFrames;  // -1: no second toast
    };
    // At 60 frames a second the second toast comes after 0.2, 0.7 or 1.2 s, one moment in each
    // phase of the first toast's life.
    for (const Case c : {Case{"single", -1}, Case{"during fade-in", 12}, Case{"fully shown", 42},
                         Case{"during fade-out", 72}}) {
        finished = 0;
        UIHelp::ShowTip("first");
        int frames = 0;
        if (c.secondAfterFrames >= 0) {
            h->step(c.secondAfterFrames);
            frames = c.secondAfterFrames;
            UIHelp::ShowTip("second");
            frames = 0;
        }
        auto* tip = dynamic_cast<Quorrel::TipUI*>(ui().GetUIByName("TipUI"));
        ASSERT_NE(tip, nullptr) << c.name;
        EXPECT_EQ(tip->ShowMsgText->text(), c.secondAfterFrames < 0 ? "first" : "second") << c.name;
        // The limit of 200 frames ends the loop even if the toast never closes; the expected life
        // is 1.5 s, or 90 frames.
        while (ui().GetUIByName("TipUI") && frames < 200) {
            h->step();
            ++frames;
            if (c.secondAfterFrames < 0 && frames == 45) h->screenshot(h->shot("TipUI.png"));
        }
        EXPECT_NEAR(frames, 90, 2) << c.name << ": 1.5 s from the last ShowTip";
        EXPECT_EQ(finished, 1) << c.name << ": closes once";
    }
}
