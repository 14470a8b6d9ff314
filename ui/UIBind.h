#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace Vastrel::UI {

/// How screens and widgets find the template children they need: by node name, breadth first
/// below the component's own node. A missing required child is a logged error naming its owner.
class UIBind {
  public:
    static engine::Node* Child(const engine::Node* root, std::string_view name, std::string_view owner,
                               bool required = true) {
        engine::Node* n = root ? root->findDeep(name) : nullptr;
        if (!n && required)
            engine::Log::error(std::string(owner) + ": the template lacks " + std::string(name));
        return n;
    }

    /// The component T on the child `name`; null (logged when required) when either is missing.
    template <class T>
    static T* Get(const engine::Node* root, std::string_view name, std::string_view owner,
                  bool required = true) {
        engine::Node* n = Child(root, name, owner, required);
        if (!n) return nullptr;
        T* c = n->get<T>();
        if (!c && required)
            engine::Log::error(std::string(owner) + ": " + std::string(name) + " lacks its component");
        return c;
    }

    /// Binds a button's click after removing its other listeners, so a screen set up again
    /// never doubles a handler; nothing for an absent button.
    static void Click(engine::Button* button, std::function<void()> handler) {
        if (!button) return;
        button->onClick.removeAll();
        button->onClick.add(std::move(handler));
    }
};

}  // namespace Vastrel::UI
