#include "foundation/core/AsyncHelp.h"

#include "engine/core/Wait.h"
#include "foundation/core/WaitUtilPredicate.h"

namespace Vastrel {

engine::Task<void> AsyncHelp::Delay(float seconds) {
    co_await engine::delay(seconds);
}

engine::Task<void> AsyncHelp::WaitUntil(std::function<bool()> predicate) {
    WaitUtilPredicate wait(std::move(predicate));
    auto w = wait.wait();
    co_await w;
}

}  // namespace Vastrel
