#pragma once

#include "foundation/core/BaseEventParams.h"

namespace Quorrel {

/// Payload of "LoadingAnimTo": where the loading bar should head, 0 to 1.
class LoadingAnimToEventParams : public Vastrel::BaseEventParams {
  public:
    float progress = 0;
};

}  // namespace Quorrel
