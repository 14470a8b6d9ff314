/*
 * Checks the order in which the shared event bus calls its listeners, what counts as the same
 * listener, and what happens when listeners change or fail during a dispatch. The listeners append
 * a name to one `calls` list, so a dispatch is judged by comparing that list with the expected
 * sequence. The bus is a singleton that outlives a test, so the fixture empties it before and
 * after each one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"

using Vastrel::Track::TrackEvent;
using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;
using Priority = TrackEventMng::Priority;

namespace {

struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    void OnEvent(TrackEvent&) { calls->push_back(name); }
};

class AnalyticsBus : public ::testing::Test {
  public:
    void SetUp() override { bus().RemoveAllEventListener(); }
    void TearDown() override { bus().RemoveAllEventListener(); }
    static TrackEventMng& bus() { return TrackEventMng::Instance(); }
    // Makes a new TrackListener on each call. Removal and the duplicate check still work, because
    // the bus matches a listener by what it is bound to, not by the handle.
    static TrackListener listener(Listener& l) { return TrackListener::bind<&Listener::OnEvent>(&l); }
    // Clears `calls` first, so the returned names come from this dispatch alone; `expectedResult`
    // is what DispatchEvent must return.
    std::vector<std::string> dispatch(std::string_view type, bool expectedResult = true) {
        calls.clear();
        TrackEvent e(type);
        EXPECT_EQ(bus().DispatchEvent(e), expectedResult) << type;
        return calls;
    }
    std::vector<std::string> calls;
    Listener a{"A", &calls}, b{"B", &calls}, c{"C", &calls}, d{"D", &calls};
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(AnalyticsBus, PriorityOrderAndIdentity) {
    EXPECT_EQ(dispatch("Hint", false), Calls{});
    bus().AddEventListener("Hint", listener(a), Priority::High);
    bus().AddEventListener("Hint", listener(b), Priority::High);
    bus().AddEventListener("Hint", listener(c), Priority::Low);
    bus().AddEventListener("Hint", listener(d), Priority::Low);
    // A second add of the same listener changes nothing, whatever its priority.
    bus().AddEventListener("Hint", listener(c), Priority::High);
    bus().AddEventListener("Hint", listener(b), Priority::Low);
    // A High listener goes in front of those already there, so adding A then B gives B, A. A Low
    // one goes to the end, giving C, D.
    EXPECT_EQ(dispatch("Hint"), (Calls{"B", "A", "C", "D"}));
    EXPECT_EQ(dispatch("Shuffle", false), Calls{});
    EXPECT_EQ(dispatch("hint", false), Calls{});

    struct Step {
        const char* what;
        std::function<void()> act;
        Calls expected;
    };
    const Step steps[] = {
        {"remove unknown", [&] { bus().RemoveEventListener("Grid", listener(a)); }, {"B", "A", "C", "D"}},
        {"remove first", [&] { bus().RemoveEventListener("Hint", listener(a)); }, {"B", "C", "D"}},
        {"remove rest",
         [&] {
             for (auto* l : {&b, &c, &d}) bus().RemoveEventListener("Hint", listener(*l));
         },
         {}},
    };
    // The result stays true after the last listener is removed one by one, although nobody is
    // called; it is false again after RemoveAllEventListener.
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(dispatch("Hint"), s.expected) << s.what;
    }
    bus().RemoveAllEventListener();
    EXPECT_EQ(dispatch("Hint", false), Calls{});
}

TEST_F(AnalyticsBus, ChangesDuringDispatchAndNesting) {
    const int owner = 0;
    bus().AddEventListener("Hint", TrackListener::keyed(&owner, "self", [&](TrackEvent&) {
                               calls.push_back("self");
                               // Owner address and key identify a keyed listener, so an empty
                               // callback is enough to remove it.
                               bus().RemoveEventListener("Hint", TrackListener::keyed(&owner, "self", {}));
                               bus().AddEventListener("Hint", listener(b));
                               Quorrel::ShuffleTrackEvent inner;
                               bus().DispatchEvent(inner);
                           }));
    bus().AddEventListener("Hint", listener(a));
    bus().AddEventListener("Shuffle", listener(c));
    // A running dispatch keeps to the listeners it began with: B, added midway, waits for the next
    // round. The nested Shuffle calls C before A gets its turn.
    EXPECT_EQ(dispatch("Hint"), (Calls{"self", "C", "A"}));
    EXPECT_EQ(dispatch("Hint"), (Calls{"A", "B"}));
}

TEST_F(AnalyticsBus, AThrowEndsTheDispatchAndReachesTheRaiser) {
    const int owner = 0;
    bool fail = true;
    bus().AddEventListener("Grid", listener(a));
    bus().AddEventListener("Grid", TrackListener::keyed(&owner, "thrower", [&](TrackEvent&) {
                               if (fail) throw std::runtime_error("listener failed");
                           }));
    bus().AddEventListener("Grid", listener(b));
    calls.clear();
    Quorrel::GridTrackEvent grid;
    EXPECT_THROW(grid.Trigger(), std::runtime_error);
    // B stands behind the thrower and is not reached.
    EXPECT_EQ(calls, Calls{"A"});
    fail = false;
    // The failed dispatch leaves all three registrations in place.
    EXPECT_EQ(dispatch("Grid"), (Calls{"A", "B"}));
}
