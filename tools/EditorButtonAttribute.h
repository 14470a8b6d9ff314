#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Task.h"

namespace Quorrel {

/// The mark of a tool entry a developer starts by hand: every marked entry is offered as a
/// button in the debug overlay's tools section and named in `devtools probe`'s list, so all of
/// them are found in one place. It does nothing else at run time. Mark an entry where it is
/// defined with `EDITOR_BUTTON(Component, Entry)`.
class EditorButtonAttribute {
  public:
    EditorButtonAttribute(std::string component, std::string entry,
                          std::function<engine::Task<void>()> press);

    /// "Component.Entry".
    std::string Name() const { return component + "." + entry; }

    std::string component;
    std::string entry;
    /// Runs the entry on the component's instance; the task ends when the entry's does.
    std::function<engine::Task<void>()> press;

    /// Every marked entry, in the order of marking.
    static const std::vector<EditorButtonAttribute>& All();

    /// The entry's own task, or a finished one for an entry without result.
    template <class F>
    static engine::Task<void> AsTask(F call) {
        if constexpr (std::is_same_v<std::invoke_result_t<F>, engine::Task<void>>) {
            return call();
        } else {
            call();
            return Done();
        }
    }

  private:
    static engine::Task<void> Done();
    static std::vector<EditorButtonAttribute>& registry();
};

}  // namespace Quorrel

#define EDITOR_BUTTON(Component, Entry)                                                                     \
    static const ::Quorrel::EditorButtonAttribute editorButton_##Component##_##Entry(                       \
        #Component, #Entry, [] {                                                                            \
            return ::Quorrel::EditorButtonAttribute::AsTask([] { return Component::Instance()->Entry(); }); \
        })
