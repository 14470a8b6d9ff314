#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "events/GActivity.h"
#include "foundation/registry/LogicMng.h"

namespace engine {
class Node;
}

namespace Quorrel {

/// What the collect event's windows and bars share: their theme parts, their opening from a
/// bar tap and their subscription to the event's status while they are shown.
class CollectEventWindow {
  public:
    /// The children of the named node, in order (the template's list of theme parts).
    static std::vector<engine::Node*> children(engine::Node* root, std::string_view name, const char* owner);
    /// Shows the parts of the current theme only; true for Didudo Roza.
    static bool showTheme(const std::vector<engine::Node*>& coffeeArray,
                          const std::vector<engine::Node*>& cakeArray);

    /// A subscription to the event's status changes that ends when `stop` is called or the
    /// status object is gone, whichever comes first.
    struct Subscription {
        GActivity* activity = nullptr;
        std::weak_ptr<const bool> alive;
        void stop(const void* owner) {
            if (activity && !alive.expired()) activity->delListener(owner);
            activity = nullptr;
        }
    };

    /// Subscribes `redraw` to the event's status changes; a window destroyed meanwhile is
    /// skipped.
    template <class T>
    static Subscription listen(T* window, void (*redraw)(T*)) {
        GActivity* activity = &LogicMng::Instance().GoldenLogic.activity;
        engine::Ref<T> ref(window);
        activity->addListener(window, [ref, redraw] {
            if (T* w = ref.tryGet()) redraw(w);
        });
        return {activity, activity->lifetime()};
    }

    /// A tap on a host's bar: the intro while nothing is collected in the window, else the
    /// ladder, whose OK opens the intro over it.
    static void openFromBar();
};

}  // namespace Quorrel
