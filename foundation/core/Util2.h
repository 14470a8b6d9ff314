#pragma once

namespace Vastrel {

/// Log set-up at start: in release builds (debugMode off) the engine log goes silent.
class Util2 {
  public:
    static void CloseLogStackTrace();
};

}  // namespace Vastrel
