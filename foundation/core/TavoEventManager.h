#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/BaseEventParams.h"
#include "foundation/core/Delegate.h"

namespace Vastrel::EventManager {

/// A message handler: `TavoEventHandle::bind<&Widget::OnCash>(this)`, or a lambda under an
/// owner key with `TavoEventHandle::keyed(this, "cash", fn)`.
using TavoEventHandle = Delegate<BaseEventParams*>;

/// The message bus: named messages delivered synchronously to the handlers registered under
/// the name, in registration order. Duplicates are kept and each runs. Main thread only.
class TavoEventManager {
  public:
    static TavoEventManager& Instance();

    void RegisterEventMessage(std::string_view eventName, TavoEventHandle handle);
    /// Removes the last registration of `handle` under the name; anything else is a no-op.
    void UnRegisterEventMessage(std::string_view eventName, const TavoEventHandle& handle);
    /// Calls the handlers registered when the send began; changes made meanwhile count from
    /// the next message. A handler's exception ends the delivery and reaches the sender.
    void SendEventMessage(std::string_view eventName, BaseEventParams* obj = nullptr);
    /// Forgets every handler (the in-process restart).
    void UnRegisterAllEventMessage();
    /// How many handlers each name has (tests).
    std::map<std::string, size_t> HandlerCounts() const {
        std::map<std::string, size_t> counts;
        for (const auto& [name, list] : eventCallback) counts[name] = list.size();
        return counts;
    }

  private:
    std::map<std::string, std::vector<TavoEventHandle>, std::less<>> eventCallback;
};

}  // namespace Vastrel::EventManager
