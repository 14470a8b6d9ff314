#pragma once

#include <functional>
#include <string>

#include "engine/scene/Object.h"

namespace engine {
class Node;
}

namespace sdk {

/// Where a stand-in shows what the real service would show as a system panel: templates of
/// resources/System/ opened by name in one kept-alive root that draws above every screen and
/// takes taps first. Whatever destroys that root (the game's restart in place does, by its
/// name) tells the owner of every panel still open, so no answer is left waiting.
class SystemPanelHost {
  public:
    static constexpr const char* RootName = "SystemPanels";
    static constexpr int SortingOrder = 30000;

    /// Builds "System/<name>" in the root (made on first use); `onLost` runs once if the panel
    /// goes before its owner closes it. Throws the resource error of a bad template.
    static engine::Ref<engine::Node> open(const std::string& name, std::function<void()> onLost);
    /// Closes a panel whose owner has its answer; the owner is not told.
    static void close(const engine::Ref<engine::Node>& panel);
    /// Calls `onTap` when the panel's button child `button` is clicked; false when it has none.
    static bool onClick(const engine::Ref<engine::Node>& panel, const std::string& button,
                        std::function<void()> onTap);
    /// Sets the text of the panel's child `child`; false when it has no text there.
    static bool setText(const engine::Ref<engine::Node>& panel, const std::string& child, std::string text);
};

}  // namespace sdk
