#pragma once

namespace Quorrel {

/// The overlay's font: the default one in the overlay's size with the CJK glyphs of its own
/// labels merged over it (setting "debug.cjkFont", else the system's font lookup). Without a
/// CJK font one warning, and the labels draw in the default font. Runs before the debug GUI's
/// atlas is built, for a screen `screenHeight` pixels high.
void addGMFonts(float screenHeight);

/// The debug overlay's buttons and window, drawn from the running "GMTools" in the overlay's
/// GUI pass; nothing without it (a release build) or while it is switched off.
void drawGMWindow();

}  // namespace Quorrel
