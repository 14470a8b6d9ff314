#pragma once

#include "engine/core/Task.h"
#include "engine/core/Wait.h"

namespace Vastrel {

/// An awaitable answer of a stand-in service: like the services it stands for, it never answers
/// inside the call, but on the next frame.
template <class T>
engine::Task<T> AnswerNextFrame(T answer) {
    auto frame = engine::nextFrame();
    co_await frame;
    co_return answer;
}

inline engine::Task<void> DoneNextFrame() {
    auto frame = engine::nextFrame();
    co_await frame;
}

}  // namespace Vastrel
