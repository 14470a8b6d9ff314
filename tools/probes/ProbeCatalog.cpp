/*
 * Builds the table of probe entries once and runs one entry at a time while the caller steps the
 * game. The text arguments are checked against the entry's parameter list, and only then does its
 * `start` function convert them and create the coroutine. Frames are stepped until the task is
 * done or the bound has passed, and log lines are taken from the shared in-memory log after each
 * step. An exception from the entry's task comes back as text, whereas a wrong name or wrong
 * arguments throw before anything starts.
 */
#include "tools/probes/ProbeCatalog.h"

#include <climits>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/Culture.h"
#include "engine/core/Time.h"
#include "tools/EditorButtonAttribute.h"
#include "tools/probes/DateTimeTest.h"
#include "tools/probes/GameNetworkTest.h"
#include "tools/probes/ListProbes.h"
#include "tools/probes/ServiceProbes.h"

namespace Quorrel {

namespace {

// Dereferences the parse result without a test, so it relies on `Check` having accepted the text
// as a whole number in the range of int.
int number(const std::string& text) {
    return int(*engine::Culture::parseInt(text));
}

/// The probe lives in the coroutine's frame for as long as its entry runs.
template <class Probe, auto Method, class... Args>
engine::Task<void> call(Args... args) {
    Probe probe;
    // A method that returns a task is awaited, which keeps the probe alive across its waits; any
    // other method simply runs to its end.
    if constexpr (std::is_same_v<decltype((probe.*Method)(args...)), engine::Task<void>>) {
        auto task = (probe.*Method)(args...);
        co_await task;
    } else {
        (probe.*Method)(args...);
    }
    // For a method without a task the `co_await` above is discarded, and this statement is what
    // still makes the function a coroutine.
    co_return;
}

// Wraps a method that takes no arguments. The lambda can ignore its vector because the empty
// parameter list makes `Check` refuse anything but an empty one. The bound keeps its default of 60
// s.
template <class Probe, auto Method>
ProbeCatalog::Entry plain(std::string name, double settle = 0) {
    return {std::move(name), {}, [](std::vector<std::string>) { return call<Probe, Method>(); }, settle};
}

// A network entry waits for its answers; the 8 s time-out of each call ends it sooner.
constexpr double kNetBound = 900;

std::vector<ProbeCatalog::Entry> build() {
    using E = ProbeCatalog::Entry;
    // Both `TimerTest` methods end with timers still pending, so frames must go on after the task
    // or the last callbacks would not be logged.
    const double timer = 5.5;  // the timers' 5 s and a margin
    std::vector<E> entries = {
        plain<AsyncAwaitTest, &AsyncAwaitTest::Test>("AsyncAwaitTest.Test"),
        plain<AudioTest, &AudioTest::Test>("AudioTest.Test"),
        plain<AudioTest, &AudioTest::TestNew>("AudioTest.TestNew"),
        plain<AudioTest, &AudioTest::TestOld>("AudioTest.TestOld"),
        plain<CollectionExtensionTest, &CollectionExtensionTest::Test>("CollectionExtensionTest.Test"),
        plain<CollectionExtensionTest, &CollectionExtensionTest::Test1>("CollectionExtensionTest.Test1"),
        plain<CollectionExtensionTest, &CollectionExtensionTest::Test2>("CollectionExtensionTest.Test2"),
        plain<DateTimeTest, &DateTimeTest::Test>("DateTimeTest.Test"),
        plain<DateTimeTest, &DateTimeTest::Test1>("DateTimeTest.Test1"),
        plain<DateTimeTest, &DateTimeTest::Test7>("DateTimeTest.Test7"),
        plain<DateTimeTest, &DateTimeTest::Test8>("DateTimeTest.Test8"),
        plain<DateTimeTest, &DateTimeTest::Test9>("DateTimeTest.Test9"),
        plain<DateTimeTest, &DateTimeTest::Test10>("DateTimeTest.Test10"),
        plain<DateTimeTest, &DateTimeTest::Test11>("DateTimeTest.Test11"),
        plain<DateTimeTest, &DateTimeTest::Test12>("DateTimeTest.Test12"),
        plain<DateTimeTest, &DateTimeTest::Test13>("DateTimeTest.Test13"),
        plain<DateTimeTest, &DateTimeTest::Test14>("DateTimeTest.Test14"),
        plain<DateTimeTest, &DateTimeTest::Test15>("DateTimeTest.Test15"),
        plain<DateTimeTest, &DateTimeTest::Test16>("DateTimeTest.Test16"),
        plain<LinqTest, &LinqTest::Test>("LinqTest.Test"),
        plain<ListTest, &ListTest::Test>("ListTest.Test"),
        plain<TimerTest, &TimerTest::Test>("TimerTest.Test", timer),
        plain<TimerTest, &TimerTest::Test1>("TimerTest.Test1", timer),
        plain<TupleTest, &TupleTest::Test>("TupleTest.Test"),
        plain<UserTypeLogicTest, &UserTypeLogicTest::Test>("UserTypeLogicTest.Test"),
        plain<UserTypeLogicTest, &UserTypeLogicTest::Test2>("UserTypeLogicTest.Test2"),
        plain<UtilTest, &UtilTest::Test>("UtilTest.Test"),
        plain<StackTest, &StackTest::Test>("StackTest.Test"),
    };
    using G = GameNetworkTest;
    // Kept as a list of its own so that the loop below can give each of these the longer bound. A
    // parameter written `{"ID"}` keeps `number` true and gets the whole-number check; `{"PLAYER",
    // false}` takes any text.
    const std::vector<E> network = {
        {"GameNetworkTest.Test", {}, [](std::vector<std::string>) { return call<G, &G::Test>(); }},
        ProbeCatalog::TestBase(31, 500),
        {"GameNetworkTest.testConcurrency",
         {},
         [](std::vector<std::string>) { return call<G, &G::testConcurrency>(); }},
        {"GameNetworkTest.TestJoinVadErid",
         {{"ID"}},
         [](std::vector<std::string> a) { return call<G, &G::TestJoinVadErid>(number(a[0])); }},
        {"GameNetworkTest.TestUpdateVadEridScore",
         {{"ID"}, {"SCORE"}},
         [](std::vector<std::string> a) {
             return call<G, &G::TestUpdateVadEridScore>(number(a[0]), number(a[1]));
         }},
        {"GameNetworkTest.TestGetVadEridScore",
         {{"ID"}},
         [](std::vector<std::string> a) { return call<G, &G::TestGetVadEridScore>(number(a[0])); }},
        {"GameNetworkTest.TestJoinRoom",
         {{"PLAYER", false}, {"LEVEL"}},
         [](std::vector<std::string> a) { return call<G, &G::TestJoinRoom>(a[0], number(a[1])); }},
        {"GameNetworkTest.TestUpdateRoomScore",
         {{"PLAYER", false}, {"SCORE"}},
         [](std::vector<std::string> a) { return call<G, &G::TestUpdateRoomScore>(a[0], number(a[1])); }},
        {"GameNetworkTest.TestGetRoomScore",
         {{"PLAYER", false}},
         [](std::vector<std::string> a) { return call<G, &G::TestGetRoomScore>(a[0]); }},
    };
    // The loop variable is a copy, because the list is const and the bound has to be changed.
    for (E entry : network) {
        entry.boundSeconds = kNetBound;
        entries.push_back(std::move(entry));
    }
    // Each tool button becomes an entry without parameters, with the default 60 s bound and no
    // settle time. The lambda holds its own copy of `press` and no reference to the button.
    for (const EditorButtonAttribute& button : EditorButtonAttribute::All()) {
        auto press = button.press;
        entries.push_back({button.Name(), {}, [press](std::vector<std::string>) { return press(); }});
    }
    return entries;
}

}  // namespace

// The counts are captured in the lambda and are not parameters, so the argument list must be
// empty. The bound is the default 60 s here; `build` raises it to 900 s only for the listed entry,
// so a caller running this one directly may need to pass a bound to `Run`.
ProbeCatalog::Entry ProbeCatalog::TestBase(int players, int rounds) {
    return {"GameNetworkTest.TestBase", {}, [players, rounds](std::vector<std::string>) {
                return call<GameNetworkTest, &GameNetworkTest::TestBase>(players, rounds);
            }};
}

// Built on the first call and kept from then on, so references handed out by `Find` stay valid.
// The tool buttons are read at that first call only.
const std::vector<ProbeCatalog::Entry>& ProbeCatalog::Entries() {
    static const std::vector<Entry> entries = build();
    return entries;
}

// Compares the whole name, case included; the first match wins if two entries share a name.
const ProbeCatalog::Entry& ProbeCatalog::Find(const std::string& name) {
    for (const Entry& entry : Entries())
        if (entry.name == name) return entry;
    throw ProbeUsageError("no probe entry \"" + name + "\": give Class.Entry as `devtools probe` lists them");
}

// An entry with two parameters gives, for example, "GameNetworkTest.TestUpdateRoomScore PLAYER
// SCORE".
std::string ProbeCatalog::Form(const Entry& entry) {
    std::string form = entry.name;
    for (const Param& p : entry.params) form += " " + p.name;
    return form;
}

void ProbeCatalog::Check(const Entry& entry, const std::vector<std::string>& args) {
    const auto wrong = [&](const std::string& why) {
        return ProbeUsageError(why + "; the form is: " + Form(entry));
    };
    // The count is tested first, so that indexing `entry.params` by argument position below stays
    // in range.
    if (args.size() != entry.params.size())
        throw wrong(entry.name + " takes " + std::to_string(entry.params.size()) + " argument(s), not " +
                    std::to_string(args.size()));
    for (size_t i = 0; i < args.size(); ++i) {
        if (!entry.params[i].number) continue;
        const auto n = engine::Culture::parseInt(args[i]);
        // A number outside int, such as 2147483648, is refused here because `number` casts without
        // a test of its own.
        if (!n || *n < INT_MIN || *n > INT_MAX)
            throw wrong(entry.params[i].name + " must be a whole number, not \"" + args[i] + "\"");
    }
}

std::string ProbeRun::Run(const std::string& name, const std::vector<std::string>& args, const Step& step,
                          const Sink& sink) {
    return Run(ProbeCatalog::Find(name), args, step, sink);
}

std::string ProbeRun::Run(const ProbeCatalog::Entry& entry, const std::vector<std::string>& args,
                          const Step& step, const Sink& sink, double boundSeconds) {
    ProbeCatalog::Check(entry, args);
    // A bound of 0 or less means the caller set none.
    const double bound = boundSeconds > 0 ? boundSeconds : entry.boundSeconds;
    engine::Log::setMemoryCapacity(100000);
    // Lines logged before the run are dropped, so the sink sees only what comes after this point.
    engine::Log::clearMemory();
    const auto drain = [&] {
        const auto lines = engine::Log::memory();
        // Cleared before the sink is called, not after, so a line the sink itself logs waits for
        // the next drain and is not wiped.
        engine::Log::clearMemory();
        for (const engine::LogEntry& line : lines) sink(line);
    };
    const double begin = engine::Time::unscaledTime();
    const auto elapsed = [&] { return engine::Time::unscaledTime() - begin; };
    auto task = entry.start(args);
    // An entry that is already done skips the loop below, and without this drain its lines could
    // stay behind in the log memory.
    drain();
    // The bound is tested between steps, so one long step can overrun it.
    while (!task.done() && elapsed() < bound) {
        step();
        drain();
    }
    if (!task.done()) return "timed out after " + engine::Culture::formatDouble(bound) + " s";
    // A failed entry returns its message at once, without the settle time.
    if (const auto error = task.error()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "the entry failed";
        }
    }
    // Settling counts from the end of the task and is not cut by the bound: a task that took 6 s
    // with 5.5 s of settling is stepped until 11.5 s.
    const double settled = elapsed() + entry.settleSeconds;
    while (elapsed() < settled) {
        step();
        drain();
    }
    return "";
}

}  // namespace Quorrel
