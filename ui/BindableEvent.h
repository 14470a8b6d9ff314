#pragma once

#include "engine/core/Event.h"

namespace Quorrel {

/// An event a template's widget raises and other code binds to: no argument, or one to three
/// (`BindableEvent<bool>` is the switch's change). It is the toolkit's own event under the name
/// the widgets use.
template <class... Args>
class BindableEvent : public engine::Event<Args...> {
    static_assert(sizeof...(Args) <= 3, "a bindable event carries at most three arguments");
};

}  // namespace Quorrel
