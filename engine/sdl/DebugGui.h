#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// The debug overlay's drawing callbacks (the engine's onGui hook). Each runs with Dear ImGui
/// ready, in the GUI phase of every frame, while the window runs with its debug overlay on
/// (`quorrel --debug`); without it nothing here is called.
class DebugGui {
  public:
    /// Adds a callback that may call ImGui functions; returns an id for remove.
    static int onGui(std::function<void()> draw);
    static void remove(int id);
    /// Runs every callback in the order they were added (the window does, inside an ImGui frame).
    static void drawAll();
    /// From inside a callback: `text` in the rectangle (x, y, w, h) of screen pixels, clipped to
    /// it, in the colour 0xRRGGBBAA at `fontSize` pixels, with no background.
    static void label(const std::string& text, float x, float y, float w, float h, uint32_t rgba,
                      float fontSize);
};

}  // namespace engine
