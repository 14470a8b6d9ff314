#include <string>

#include "tests/events/EventsFixture.h"

namespace {

using Quorrel::GActivityStatus;
using Quorrel::GActivityType;

class ActivityCoordinatorTest : public eventstest::EventsTest {
  protected:
    static Quorrel::GActivityManagerLogic& coordinator() { return logics().GActivityManagerLogic; }
};

// `sent` is the number of requests expected on the route, and `received` is what both type checks
// and the final status must agree with.
struct ReplyCase {
    const char* name;
    int level;
    bool online;
    int status;        // 0: no route answered
    std::string body;  // plain reply
    size_t sent;
    bool received;
};

// Levels 40 and 41 stand on either side of the limit. The failing replies still count as one
// request each, since they go wrong only after sending.
TEST_F(ActivityCoordinatorTest, OneRequestFromLevel41OnAndOnlyAReadRecordCounts) {
    const std::string good = windows(8, -60, 600, 900, 1800);
    const ReplyCase cases[] = {
        {"level 40 sends nothing", 40, true, 200, good, 0, false},
        {"no network sends nothing", 41, false, 200, good, 0, false},
        {"a record is received", 41, true, 200, good, 1, true},
        {"a null result fails", 41, true, 200, R"({"result":null})", 1, false},
        {"a server error fails", 41, true, 500, "", 1, false},
        {"an unreadable reply fails", 41, true, 200, R"({"result":{"currentActivity":"x"}})", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();  // the old stand-in lets go of the transport as it goes
        server = std::make_unique<ServerStandIn>();
        if (c.status == 200)
            server->answer(eventstest::kRoute, c.body);
        else
            server->answerRaw(eventstest::kRoute, c.status, "down");
        h->platform().reach =
            c.online ? engine::Reachability::ViaLocalArea : engine::Reachability::NotReachable;
        player().Level = c.level;
        // Both are started afresh for each case: the received record leaves the status at Go, and
        // the cases after it expect None.
        golden().Init();
        coordinator().Init();
        // Init has already started a request, so this call must join or skip it; `sent` never goes
        // above 1.
        coordinator().InitActivityInfo().detach();  // the same frame: no second request
        ASSERT_TRUE(settle());
        h->step(2);
        EXPECT_EQ(requests(eventstest::kRoute), c.sent);
        // One reply answers for both types, so they share the expected value.
        EXPECT_EQ(coordinator().checkActivityInfoInited(GActivityType::CakeMadness), c.received);
        EXPECT_EQ(coordinator().getActivityInfoInited(GActivityType::CoffeeTime), c.received);
        EXPECT_FALSE(coordinator().checkActivityInfoNetwork(GActivityType::CoffeeTime));
        EXPECT_EQ(golden().activity.status, c.received ? GActivityStatus::Go : GActivityStatus::None);
    }
}

TEST_F(ActivityCoordinatorTest, AReceivedKindIsNotAskedForAgainUntilTheNextStart) {
    server->answer(eventstest::kRoute, windows(8, -60, 600, 900, 1800));
    player().Level = 41;
    coordinator().Init();
    ASSERT_TRUE(settle());
    // With the record already received, this call adds nothing to the count.
    coordinator().InitActivityInfo().detach();
    h->step(5);
    EXPECT_EQ(requests(eventstest::kRoute), 1u);
    golden().Init();
    coordinator().Init();
    ASSERT_TRUE(settle());
    // The count runs on from the first start, so 2 means one request for each Init.
    EXPECT_EQ(requests(eventstest::kRoute), 2u);
    EXPECT_EQ(golden().activity.status, GActivityStatus::Go);
}

TEST_F(ActivityCoordinatorTest, AReplyToAnEarlierRunIsDropped) {
    server->answer(eventstest::kRoute, windows(8, -60, 600, 900, 1800));
    player().Level = 41;
    coordinator().Init();  // in flight
    // No frame is stepped since the first Init, so the second run begins while the first request
    // is still unanswered. Both requests are counted, and the state must end as it would after a
    // single run.
    golden().Init();
    coordinator().Init();
    ASSERT_TRUE(settle());
    h->step(5);
    EXPECT_EQ(requests(eventstest::kRoute), 2u);
    EXPECT_EQ(golden().activity.status, GActivityStatus::Go);
    EXPECT_TRUE(coordinator().checkActivityInfoInited(GActivityType::CoffeeTime));
}

TEST_F(ActivityCoordinatorTest, OnlyTheCurrentThemeOfARunningEventIsActive) {
    struct Case {
        GActivityType type;
        GActivityStatus status;
        GActivityType asked;
        bool active;
    };
    // A type is active only if it is the current one and the status is Ready or Go. Asking for
    // Default gives false even while an event is running.
    const Case cases[] = {
        {GActivityType::CoffeeTime, GActivityStatus::Go, GActivityType::CoffeeTime, true},
        {GActivityType::CoffeeTime, GActivityStatus::Go, GActivityType::CakeMadness, false},
        {GActivityType::CakeMadness, GActivityStatus::Ready, GActivityType::CakeMadness, true},
        {GActivityType::CoffeeTime, GActivityStatus::NotReady, GActivityType::CoffeeTime, false},
        {GActivityType::CoffeeTime, GActivityStatus::Finish, GActivityType::CoffeeTime, false},
        {GActivityType::CoffeeTime, GActivityStatus::Over, GActivityType::CoffeeTime, false},
        {GActivityType::CoffeeTime, GActivityStatus::Go, GActivityType::Default, false},
    };
    for (const auto& c : cases) {
        // The record is written directly, so these cases need neither a reply nor a step.
        golden().activity.type = c.type;
        golden().activity.status = c.status;
        EXPECT_EQ(coordinator().getActivityActiveByType(c.asked), c.active)
            << int(c.type) << " " << int(c.status) << " " << int(c.asked);
    }
}

TEST_F(ActivityCoordinatorTest, DefaultSendsNothing) {
    player().Level = 41;
    auto task = coordinator().C2SActivityInfo(GActivityType::Default);
    ASSERT_TRUE(finish(*h, task));
    EXPECT_FALSE(task.result());
    // Counts requests to all routes, not only the activity one.
    EXPECT_EQ(server->http->requests().size(), 0u);
}

}  // namespace
