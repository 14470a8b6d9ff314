/*
 * Tests the TavoEventManager singleton: who is called for a name, in which order, and what happens
 * when handlers change or throw during a delivery. Listeners write their names into one shared
 * list, which send() empties before it sends and then returns, so a result shows a single
 * delivery. Handlers are removed by identity, either object and method or owner and key, so a
 * freshly built handle can remove an earlier one. The bus outlives the tests and is therefore
 * emptied around each of them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/core/FinishCloseUIEvent.h"
#include "foundation/core/LoadingAnimToEventParams.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"

using Vastrel::BaseEventParams;
using Vastrel::EventManager::TavoEventHandle;
using Vastrel::EventManager::TavoEventManager;

namespace {

struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    // Kept to compare the address with that of the payload sent, which shows that the object
    // itself arrives and not a copy.
    BaseEventParams* last = nullptr;
    void OnMessage(BaseEventParams* p) {
        last = p;
        calls->push_back(name);
    }
};

class MessageBus : public ::testing::Test {
  public:
    void SetUp() override { bus().UnRegisterAllEventMessage(); }
    void TearDown() override { bus().UnRegisterAllEventMessage(); }
    static TavoEventManager& bus() { return TavoEventManager::Instance(); }
    // Builds a new handle on each call. Two handles for the same listener are equal, which is what
    // lets the tests unregister with one they did not keep.
    TavoEventHandle handle(Listener& l) { return TavoEventHandle::bind<&Listener::OnMessage>(&l); }
    std::vector<std::string> send(std::string_view name = "Msg") {
        calls.clear();
        bus().SendEventMessage(name);
        return calls;
    }
    std::vector<std::string> calls;
    // Both listeners point to the calls list of the fixture, so their names appear there in the
    // order of delivery.
    Listener a{"A", &calls}, b{"B", &calls};
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(MessageBus, RegistrationTable) {
    struct Step {
        const char* what;
        std::function<void(MessageBus&)> act;
        Calls expected;
    };
    // The steps build on each other: each one starts from the registrations the steps before it
    // have left, so their order matters.
    const Step steps[] = {
        {"nobody registered", [](MessageBus&) {}, {}},
        {"duplicates kept",
         [](MessageBus& t) {
             bus().RegisterEventMessage("Msg", t.handle(t.a));
             bus().RegisterEventMessage("Msg", t.handle(t.b));
             bus().RegisterEventMessage("Msg", t.handle(t.a));
         },
         {"A", "B", "A"}},
        {"the last occurrence goes",
         [](MessageBus& t) { bus().UnRegisterEventMessage("Msg", t.handle(t.a)); },
         {"A", "B"}},
        {"unknown handler or name",
         [](MessageBus& t) {
             // Same type and method as the others but another object, so its handle matches
             // nothing and the removal has no effect.
             Listener stranger{"S", &t.calls};
             bus().UnRegisterEventMessage("Msg", t.handle(stranger));
             bus().UnRegisterEventMessage("Other", t.handle(t.a));
         },
         {"A", "B"}},
        {"names are exact",
         [](MessageBus& t) { bus().RegisterEventMessage("msg", t.handle(t.b)); },
         {"A", "B"}},
        {"all removed",
         [](MessageBus& t) {
             bus().UnRegisterEventMessage("Msg", t.handle(t.a));
             bus().UnRegisterEventMessage("Msg", t.handle(t.b));
         },
         {}},
    };
    for (const auto& step : steps) {
        step.act(*this);
        EXPECT_EQ(send(), step.expected) << step.what;
    }
    // The handler for "msg" from the fifth step is still registered, since the last step removed
    // handlers of "Msg" only.
    EXPECT_EQ(send("msg"), Calls{"B"});
    bus().UnRegisterAllEventMessage();
    EXPECT_EQ(send("msg"), Calls{});
}

TEST_F(MessageBus, KeyedLambdasAndPayloads) {
    int hits = 0;
    const int owner = 0;
    bus().RegisterEventMessage(Quorrel::TavoEventName::LoadingAnimTo,
                               TavoEventHandle::keyed(&owner, "bar", [&](BaseEventParams* p) {
                                   // The payload travels as a base pointer, so a receiver has to
                                   // cast it back to the type it expects.
                                   auto* params = dynamic_cast<Quorrel::LoadingAnimToEventParams*>(p);
                                   ASSERT_NE(params, nullptr);
                                   EXPECT_EQ(params->progress, 0.5f);
                                   ++hits;
                               }));
    Quorrel::LoadingAnimToEventParams params;
    params.progress = 0.5f;
    bus().SendEventMessage("LoadingAnimTo", &params);
    // Another lambda under the same owner and key is the same handler.
    bus().UnRegisterEventMessage("LoadingAnimTo",
                                 TavoEventHandle::keyed(&owner, "bar", [](BaseEventParams*) {}));
    bus().SendEventMessage("LoadingAnimTo", &params);
    // Still 1 after the second send, because the unregistration above found the handler by owner
    // and key, whatever its lambda.
    EXPECT_EQ(hits, 1);

    // Registered through the constant but sent as a literal, which pins the exact spelling of the
    // name with its small first letter.
    bus().RegisterEventMessage(Quorrel::TavoEventName::FinishCloseUI, handle(a));
    Vastrel::EventManager::FinishCloseUIEvent closed;
    bus().SendEventMessage("finishCloseUI", &closed);
    EXPECT_EQ(a.last, &closed);
}

TEST_F(MessageBus, ChangesDuringDeliveryCountFromTheNextMessage) {
    const int owner = 0;
    // Removes itself and adds b while the message is being delivered. The running delivery behaves
    // as if its list were fixed at the start: A is not skipped and B is not yet called. The next
    // message finds A and B.
    bus().RegisterEventMessage("Msg", TavoEventHandle::keyed(&owner, "self", [&](BaseEventParams*) {
                                   calls.push_back("self");
                                   bus().UnRegisterEventMessage("Msg",
                                                                TavoEventHandle::keyed(&owner, "self", {}));
                                   bus().RegisterEventMessage("Msg", handle(b));
                               }));
    bus().RegisterEventMessage("Msg", handle(a));
    EXPECT_EQ(send(), (Calls{"self", "A"}));
    EXPECT_EQ(send(), (Calls{"A", "B"}));
}

TEST_F(MessageBus, AThrowEndsTheDeliveryAndReachesTheSender) {
    const int owner = 0;
    bool fail = true;
    bus().RegisterEventMessage("Msg", handle(a));
    bus().RegisterEventMessage("Msg", TavoEventHandle::keyed(&owner, "thrower", [&](BaseEventParams*) {
                                   if (fail) throw std::runtime_error("boom");
                               }));
    bus().RegisterEventMessage("Msg", handle(b));
    // Cleared by hand because the send below throws, so the helper send() could not return the
    // list.
    calls.clear();
    EXPECT_THROW(bus().SendEventMessage("Msg"), std::runtime_error);
    EXPECT_EQ(calls, Calls{"A"});
    fail = false;
    // The exception has not damaged the registrations: B, which was cut off before, is reached
    // once the thrower stays quiet.
    EXPECT_EQ(send(), (Calls{"A", "B"}));
}
