#pragma once

namespace Vastrel {

/// Root of every message-bus payload; handlers cast it to the class they expect.
class BaseEventParams {
  public:
    virtual ~BaseEventParams() = default;
};

}  // namespace Vastrel
