#pragma once

#include <functional>

namespace engine {

/// The one way another thread hands work to the main thread: posted work runs in the
/// next frame's service step, in posting order.
class MainThread {
  public:
    static void post(std::function<void()> work);
    /// Engine only: runs what has been posted so far.
    static void drain();
    static void clear();
};

}  // namespace engine
