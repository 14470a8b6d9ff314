/*
 * Keeps a list of drawing callbacks and runs them on request, logging one that throws and going on
 * with the next. label draws clipped text straight onto ImGui's foreground list.
 */
#include "engine/sdl/DebugGui.h"

#include <imgui.h>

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

}  // namespace

int DebugGui::onGui(std::function<void()> draw) {
    // Ids count up and are not handed out again by remove, so an old id removes nothing.
    callbacks().push_back({nextId, std::move(draw)});
    return nextId++;
}

void DebugGui::remove(int id) {
    std::erase_if(callbacks(), [id](const Callback& c) { return c.id == id; });
}

// Because of the copy, a callback removed during the walk may still run once, and an added one
// waits for the next walk.
void DebugGui::drawAll() {
    // A callback may add or remove callbacks: walk a copy.
    const auto list = callbacks();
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
    // 0xFF8000FF gives red 255, green 128, blue 0, alpha 255.
    const ImU32 colour = IM_COL32((rgba >> 24) & 0xff, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff);
    const ImVec4 clip(x, y, x + w, y + h);
    ImGui::GetForegroundDrawList()->AddText(ImGui::GetFont(), fontSize, ImVec2(x, y), colour, text.c_str(),
                                            nullptr, 0.0f, &clip);
}

}  // namespace engine
