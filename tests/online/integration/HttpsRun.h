#pragma once

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/testing/Harness.h"
#include "tests/online/ServerStandIn.h"
#include "tests/support/LoopbackNet.h"

using testnet::SilentPort;
using testnet::stepRealtime;

/// Steps in real time until the task is done; false when it hung.
template <class T>
bool finishHttps(engine::testing::Harness& h, engine::Task<T>& task, double realSeconds = 10) {
    return stepRealtime(
        h, [&] { return task.done(); }, realSeconds);
}

/// Every kept log line, one a line.
inline std::string allLogLines() {
    std::string all;
    for (const auto& line : engine::Log::memory()) all += line.message + "\n";
    return all;
}
