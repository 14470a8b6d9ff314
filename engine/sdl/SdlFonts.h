#pragma once

#include <map>
#include <string>

struct _TTF_Font;

namespace engine {

/// The font every text and glyph is drawn with, opened once per pixel size. The file is the
/// "window.font" setting (DejaVu Sans Bold by default).
class SdlFonts {
  public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    /// The font at `pixels` (clamped to 1..512), or null when the file cannot be opened (logged once).
    _TTF_Font* font(int pixels);
    /// The font file in use.
    static std::string fontFile();

  private:
    std::map<int, _TTF_Font*> bySize;
    bool reported = false;
};

}  // namespace engine
