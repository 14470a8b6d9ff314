/*
 * Fills ImGui's font atlas for the debug overlay. addGMFonts adds the plain default font, then a
 * larger one kept in gmFont, and merges into the latter the Chinese glyphs of a font file taken
 * from a setting or found through fontconfig. It also records the screen height the size was
 * worked out for, which the window code needs to rescale text later. Without a usable file it logs
 * a warning and the overlay still draws.
 */
#include <imgui.h>

#ifdef QUORREL_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <filesystem>
#include <string>

#include "apps/quorrel/GMWindow.h"
#include "apps/quorrel/GMWindowLabels.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace Quorrel {

namespace {

/// The overlay's text height on a 1920-pixel-high screen; smaller screens scale it down.
constexpr float kFontPixels = 40;

#ifdef QUORREL_HAS_FONTCONFIG
/// A system font file that holds `sample` (one character), or empty.
std::string findFont(const char* family, FcChar32 sample) {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcCharSet* chars = FcCharSetCreate();
    FcCharSetAddChar(chars, sample);
    FcPatternAddCharSet(pattern, FC_CHARSET, chars);
    // Both substitutions must run before the match; they fill in the configured aliases and the
    // defaults it relies on.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcCharSet* has = nullptr;
        FcChar8* path = nullptr;
        // The match is only the closest font installed, perhaps of another family, so its
        // character set is checked before its path is taken.
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, sample) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        // path points into match, so it has to be copied into file before this.
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(chars);
    FcPatternDestroy(pattern);
    return file;
}
#endif

std::string cjkFontFile() {
    // A setting that is not empty rules out the search, even when it names no regular file; the
    // result is then empty.
    std::string file = engine::Settings::getString("debug.cjkFont");
#ifdef QUORREL_HAS_FONTCONFIG
    if (file.empty()) file = findFont("WenQuanYi Micro Hei", 0x91D1);  // 金
#endif
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return "";
    return file;
}

}  // namespace

ImFont* gmFont = nullptr;
float gmFontHeight = 1920;

void addGMFonts(float screenHeight) {
    gmFontHeight = screenHeight > 0 ? screenHeight : 1920;
    // A screen 960 pixels high gives 40 * 960 / 1920 = 20 pixels.
    const float pixels = kFontPixels * gmFontHeight / 1920;
    ImGuiIO& io = ImGui::GetIO();
    // The first font added is the one ImGui uses when none is pushed, so windows outside the
    // overlay keep the normal size.
    io.Fonts->AddFontDefault();
    ImFontConfig base;
    base.SizePixels = pixels;
    base.OversampleH = base.OversampleV = 1;
    base.PixelSnapH = true;
    gmFont = io.Fonts->AddFontDefault(&base);

    const std::string file = cjkFontFile();
    if (file.empty()) {
        engine::Log::warning(
            "debug overlay: no CJK font found (package fonts-wqy-microhei or the setting "
            "debug.cjkFont); its Chinese labels draw in the default font");
        return;
    }
    // Only the glyphs the overlay's own labels use: the whole CJK range would not fit the atlas.
    ImFontGlyphRangesBuilder builder;
    for (const char* label : kGMLabels) builder.AddText(label);
    // Static because ImGui keeps the pointer and reads the ranges when the atlas is built, after
    // this function has returned.
    static ImVector<ImWchar> ranges;
    ranges.clear();
    builder.BuildRanges(&ranges);
    ImFontConfig merge;
    // Merging goes into the font added last, so no other font may be added between gmFont and this
    // one.
    merge.MergeMode = true;
    merge.OversampleH = merge.OversampleV = 1;
    if (!io.Fonts->AddFontFromFileTTF(file.c_str(), pixels, &merge, ranges.Data))
        engine::Log::warning("debug overlay: the CJK font " + file +
                             " does not load; the default font draws");
}

}  // namespace Quorrel
