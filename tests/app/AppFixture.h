#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "foundation/app/GameStart.h"
#include "foundation/core/CallSpy.h"

namespace apptest {

/// Index of the first spy record starting with `prefix` at or after `from`, or -1.
inline int find(const std::string& prefix, int from = 0) {
    const auto& calls = Vastrel::CallSpy::Calls();
    for (int i = from; i < static_cast<int>(calls.size()); ++i)
        if (calls[i].rfind(prefix, 0) == 0) return i;
    return -1;
}

/// The start-step markers recorded so far ("Start 1 InitCore", ...).
inline std::vector<std::string> steps() {
    std::vector<std::string> out;
    for (const auto& c : Vastrel::CallSpy::Calls())
        if (c.rfind("Start ", 0) == 0) out.push_back(c);
    return out;
}

/// The step number of the last marker, 0 when none.
inline int lastStep() {
    const auto s = steps();
    return s.empty() ? 0 : std::stoi(s.back().substr(6));
}

/// Steps until the start sequence has finished, for tests that loaded the scene themselves.
inline bool finish(engine::testing::Harness& h) {
    return h.runUntil([] { return Quorrel::GameStart::IsStarted; }, 30.0);
}

/// No network in tests: the clock server is unreachable at once.
inline engine::testing::HarnessOptions offline(std::map<std::string, std::string> settings = {}) {
    engine::testing::HarnessOptions o;
    settings.emplace("ntp.host", "");
    o.settings = std::move(settings);
    return o;
}

}  // namespace apptest
