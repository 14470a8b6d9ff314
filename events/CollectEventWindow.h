#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "events/GActivity.h"
#include "foundation/registry/LogicMng.h"

namespace engine {
class Node;
}

namespace Quorrel {

/// What the collect event's two windows share: their theme parts and their subscription to the
/// event's status while they are shown.
class CollectEventWindow {
  public:
    /// The children of the named node, in order (the template's list of theme parts).
    static std::vector<engine::Node*> children(engine::Node* root, std::string_view name, const char* owner);
    /// Shows the parts of the current theme only; true for Didudo Roza.
    static bool showTheme(const std::vector<engine::Node*>& coffeeArray,
                          const std::vector<engine::Node*>& cakeArray);

    /// Subscribes `redraw` to the event's status changes and returns the object subscribed to;
    /// a window destroyed meanwhile is skipped.
    template <class T>
    static GActivity* listen(T* window, void (*redraw)(T*)) {
        GActivity* activity = &LogicMng::Instance().GoldenLogic.activity;
        engine::Ref<T> ref(window);
        activity->addListener(window, [ref, redraw] {
            if (T* w = ref.tryGet()) redraw(w);
        });
        return activity;
    }
    static void stopListening(GActivity*& subscribed, const void* owner) {
        if (subscribed) subscribed->delListener(owner);
        subscribed = nullptr;
    }
};

}  // namespace Quorrel
