#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

/// The debug overlay's drawing callbacks (the engine's onGui hook). Each runs in the GUI phase of
/// every frame while a window with its debug overlay runs (a program's `--debug`), with that
/// window's immediate-mode GUI ready; headless nothing here is called.
class DebugGui {
  public:
    /// Draws `text` in the rectangle (x, y, w, h) of screen pixels, clipped to it, in the colour
    /// 0xRRGGBBAA at `fontSize` pixels.
    using LabelDrawer = std::function<void(const std::string& text, float x, float y, float w, float h,
                                           uint32_t rgba, float fontSize)>;

    /// Adds a callback that may call the window's GUI functions; returns an id for remove.
    static int onGui(std::function<void()> draw);
    static void remove(int id);
    /// Runs every callback in the order they were added (the window does, inside a GUI frame).
    static void drawAll();
    /// From inside a callback: `text` in the rectangle (x, y, w, h) of screen pixels, clipped to
    /// it, in the colour 0xRRGGBBAA at `fontSize` pixels, with no background.
    static void label(const std::string& text, float x, float y, float w, float h, uint32_t rgba,
                      float fontSize);
    /// The window that draws the overlay sets how labels are drawn; empty draws nothing.
    static void setLabelDrawer(LabelDrawer drawer);
};

}  // namespace engine
