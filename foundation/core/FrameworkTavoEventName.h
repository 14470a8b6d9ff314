#pragma once

#include <string_view>

namespace Vastrel::EventManager {

/// The framework's message names; each value equals its constant's name.
class TavoEventName {
  public:
    static constexpr std::string_view FinishCloseUI = "finishCloseUI";
};

}  // namespace Vastrel::EventManager
