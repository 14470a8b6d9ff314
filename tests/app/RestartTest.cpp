/*
 * Drives the app's restart in an offline harness at three moments: after a finished start, in the
 * middle of a start, and while a pop-up pass is waiting. The tests record what the first start
 * left behind, restart, and compare counts, addresses and object handles with that record.
 * StartServices counts starts begun and finished, and the harness steps frames until those counts
 * or the top screen change. It is created before the game starts, so the first start is counted
 * too.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/analytics/TrackEventMng.h"
#include "foundation/app/GameStart.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "tests/app/AppFixture.h"
#include "tests/support/DailyBonusDue.h"
#include "tests/support/TestPopUp.h"
#include "ui/CheckPopupLogic.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

using engine::testing::Harness;
using Quorrel::GameStart;

namespace {

std::map<std::string, size_t> analyticsListeners() {
    return Vastrel::Track::TrackEventMng::Instance().ListenerCounts();
}
std::map<std::string, size_t> messageHandlers() {
    return Vastrel::EventManager::TavoEventManager::Instance().HandlerCounts();
}

/// Restarts and steps until the new start has run to its end.
void restart(Harness& h, const apptest::StartServices& services) {
    // Read before restarting, because the wait is for exactly one more finish: after one completed
    // start the count must go from 1 to 2.
    const int finished = services.finished();
    GameStart::instance->restartApp();
    ASSERT_TRUE(h.runUntil([&] { return services.finished() == finished + 1; }, 10.0));
}

std::string top() {
    return Vastrel::UI::UIManager::Instance()->GetTopUIName().value_or("");
}

}  // namespace

TEST(Restart, AfterTwoRestartsEachListenerIsRegisteredOnceAndTheSingletonsKeepTheirState) {
    Harness h(apptest::offline());
    apptest::StartServices services;
    h.start();
    // These baselines are taken after a complete start, when the listeners are in place. They hold
    // a count per event name, so a later comparison of the whole maps catches a lost registration
    // as well as a doubled one.
    const auto listeners = analyticsListeners();
    const auto handlers = messageHandlers();
    ASSERT_FALSE(listeners.empty());
    EXPECT_EQ(listeners.at("CrossPromotionClearClick"), 1u);
    EXPECT_EQ(handlers.at("finishCloseUI"), 1u);

    // The handle does not keep the object alive. It only tells later whether the first start's
    // object still exists.
    const engine::Ref<GameStart> first = GameStart::instance;
    auto* logics = &Quorrel::LogicMng::Instance();
    auto* records = &Quorrel::DataMng::Instance();
    const std::string id = records->PlayerData.Id();
    // A handle, not an address: the allocator may hand a destroyed node's memory to the new one.
    const engine::Ref<engine::Node> audio = h.engine().scenes().findRoot("AudioMng");
    ASSERT_TRUE(audio.alive());

    restart(h, services);
    restart(h, services);

    EXPECT_EQ(analyticsListeners(), listeners);
    EXPECT_EQ(messageHandlers(), handlers);
    EXPECT_TRUE(GameStart::IsStarted);
    ASSERT_NE(GameStart::instance.tryGet(), nullptr);
    EXPECT_FALSE(first.alive()) << "the first start's object was destroyed";
    EXPECT_EQ(GameStart::instance.tryGet(), h.find("TavoCity")->get<GameStart>());
    EXPECT_FALSE(GameStart::isFirstOpen) << "the player record was set up by the first start";
    EXPECT_EQ(&Quorrel::LogicMng::Instance(), logics);
    EXPECT_EQ(&Quorrel::DataMng::Instance(), records);
    EXPECT_EQ(records->PlayerData.Id(), id);
    EXPECT_EQ(services.begun(), 3);

    int roots = 0;
    // Roots already marked destroyed can still be in the list, so they are left out. The
    // comparison adds 1 for a live root with this name and 0 otherwise.
    for (const auto& r : h.engine().scenes().roots()) roots += !r->isDestroyed() && r->name() == "TavoCity";
    EXPECT_EQ(roots, 1);
    EXPECT_FALSE(audio.alive()) << "the first start's audio manager was destroyed";
    EXPECT_NE(h.engine().scenes().findRoot("AudioMng"), nullptr) << "the audio manager was made anew";
}

TEST(Restart, ARestartDuringTheStartEndsTheOldSequenceWithoutTouchingItsObjects) {
    Harness h(apptest::offline());
    apptest::StartServices services;
    // The engine is started directly because the harness's own start runs the sequence to its end.
    // One step then leaves it pending, which the two assertions confirm.
    h.engine().start("Main");
    h.step();
    ASSERT_FALSE(GameStart::IsStarted);
    ASSERT_EQ(services.adStarts(), 0) << "the old sequence waits on the analytics SDK or the fetch";
    GameStart::instance->restartApp();
    EXPECT_TRUE(apptest::finish(h));
    EXPECT_TRUE(GameStart::IsStarted);
    // The extra frames give the old sequence time to go on if it had survived, which would make
    // the finished count 2.
    h.step(30);
    EXPECT_EQ(services.finished(), 1) << "only the new sequence finished";
    EXPECT_EQ(services.begun(), 2);
}

TEST(Restart, ARestartDuringAPopUpPassEndsItAndTheHomePassAfterwardsShowsEachPopUpOnce) {
    auto options = apptest::offline();
    options.overlays = {QUORREL_TESTS_DIR "/app/fixtures/popups"};
    Harness h(options);
    apptest::StartServices services;
    h.start();
    testsupport::setDailyBonusDue(true);
    Quorrel::TestPopUp::Script(Quorrel::PopUpUIType::RankWindowUI, true);
    auto& queue = Quorrel::LogicMng::Instance().CheckPopupLogic;
    // The pass is kept in a variable so that the test can ask after the restart whether it ended.
    auto before = queue.PopUpIfNeeded(Quorrel::CheckPopUpkCondition::MainOrder);
    ASSERT_EQ(top(), "DailyRewardUI");
    ASSERT_EQ(queue.popUpList.size(), 1u) << "the rank window waits its turn";

    restart(h, services);
    // Not a first open: the home screen opens and runs its own pass.
    ASSERT_TRUE(h.runUntil([] { return top() == "DailyRewardUI"; }, 10.0)) << top();
    EXPECT_TRUE(before.done()) << "the interrupted pass ended";
    // Starts with the screen already on top, then each of two closes adds the one that follows. An
    // entry left over from the interrupted pass would take the place of MainUI at the end.
    std::vector<std::string> shown{top()};
    for (int i = 0; i < 2; ++i) {
        Quorrel::UIHelp::Close(top());
        shown.push_back(top());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"DailyRewardUI", "RankWindowUI", "MainUI"}))
        << "each pop-up once, nothing left over from the interrupted pass";
    EXPECT_TRUE(queue.isFinished);
}
