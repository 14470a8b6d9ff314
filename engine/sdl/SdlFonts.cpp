/*
 * Opens the font file on demand, once per pixel size, and keeps the handles until destruction.
 * Callers borrow the pointers and must not close them.
 */
#include "engine/sdl/SdlFonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace engine {

SdlFonts::SdlFonts() {
    // TTF_Init counts its callers, so each owner may pair it with its own TTF_Quit.
    if (TTF_Init() != 0) Log::error(std::string("SDL_ttf: ") + TTF_GetError());
}

SdlFonts::~SdlFonts() {
    // Fonts must be closed before TTF_Quit(), which may shut the library down.
    for (auto& [size, f] : bySize)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

std::string SdlFonts::fontFile() {
    return Settings::getString("window.font", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

TTF_Font* SdlFonts::font(int pixels) {
    // Clamping before the lookup makes 0 and 1 share one entry, as do 512 and 900.
    pixels = std::clamp(pixels, 1, 512);
    if (auto it = bySize.find(pixels); it != bySize.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile().c_str(), pixels);
    if (!f && !reported) {
        Log::error("cannot open the font " + fontFile() + ": " + TTF_GetError());
        reported = true;
    }
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failure is cached as null too, so that size is not tried again.
    bySize[pixels] = f;
    return f;
}

}  // namespace engine
