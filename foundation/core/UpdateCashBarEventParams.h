#pragma once

#include "foundation/core/BaseEventParams.h"

namespace Vastrel {

/// Sent with "UpdateCashBar" when the wallet changed without a coin fly (a spend): the coin
/// display jumps to `Cash`. Without it the message only asks the bars to redraw what they show.
class UpdateCashBarEventParams : public BaseEventParams {
  public:
    explicit UpdateCashBarEventParams(int cash) : Cash(cash) {}
    int Cash;
};

}  // namespace Vastrel
