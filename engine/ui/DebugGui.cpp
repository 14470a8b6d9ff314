/*
 * Keeps a list of overlay callbacks and runs them in the order they were added, passing their text
 * to a replaceable label drawer.
 */
#include "engine/ui/DebugGui.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Callback {
    int id;
    std::function<void()> draw;
};
std::vector<Callback>& callbacks() {
    static std::vector<Callback> v;
    return v;
}
int nextId = 1;
DebugGui::LabelDrawer labelDrawer;

}  // namespace

// Ids count up and are not reused, so an old id cannot remove a newer callback.
int DebugGui::onGui(std::function<void()> draw) {
    callbacks().push_back({nextId, std::move(draw)});
    return nextId++;
}

void DebugGui::remove(int id) {
    std::erase_if(callbacks(), [id](const Callback& c) { return c.id == id; });
}

void DebugGui::drawAll() {
    // A callback may add or remove callbacks: walk a copy.
    const auto list = callbacks();
    // A callback removed during this pass is still drawn in it, and one added waits for the next.
    for (const auto& c : list) {
        try {
            c.draw();
        } catch (const std::exception& e) {
            Log::error(std::string("debug overlay callback failed: ") + e.what());
        }
    }
}

void DebugGui::label(const std::string& text, float x, float y, float w, float h, uint32_t rgba,
                     float fontSize) {
    // Without a drawer the text is dropped.
    if (labelDrawer) labelDrawer(text, x, y, w, h, rgba, fontSize);
}

void DebugGui::setLabelDrawer(LabelDrawer drawer) {
    labelDrawer = std::move(drawer);
}

}  // namespace engine
