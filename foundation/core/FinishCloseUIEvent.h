#pragma once

#include <string>

#include "foundation/core/BaseEventParams.h"

namespace Vastrel::EventManager {

/// Payload of "finishCloseUI": the screen that has just been hidden.
class FinishCloseUIEvent : public BaseEventParams {
  public:
    std::string CloseUIName;
};

}  // namespace Vastrel::EventManager
