#pragma once

#include <string>
#include <string_view>

#include "foundation/data/JsonMapper.h"

namespace Vastrel::Track {

/// Base of every analytics event: a type string fixed by the constructor plus the plain payload
/// members of the subclass. Raise one by constructing it, filling it and calling Trigger().
class TrackEvent {
  public:
    explicit TrackEvent(std::string_view type) : type(type) {}
    virtual ~TrackEvent() = default;

    const std::string& Type() const { return type; }

    /// Logs "<color=yellow>Type: {json}</color>" and dispatches the event to its listeners; a
    /// listener's exception reaches the caller.
    void Trigger();

    /// The event's members, `Type` first, enums as numbers.
    virtual Data::Json ToJson() { return Data::JsonMapper::ToJson(*this); }

    template <class V>
    void jsonFields(V& v) {
        v.property("Type", [this] { return type; });
    }

  protected:
    /// What the log line shows; an event carrying something that must not be logged masks it.
    virtual Data::Json LogJson() { return ToJson(); }

  private:
    std::string type;
};

/// Gives an event class its JSON through its own `jsonFields` (inherited ones included).
template <class Derived, class Base = TrackEvent>
class TrackEventOf : public Base {
  public:
    using Base::Base;
    Data::Json ToJson() override { return Data::JsonMapper::ToJson(static_cast<Derived&>(*this)); }
};

}  // namespace Vastrel::Track
