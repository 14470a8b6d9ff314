#pragma once

#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A label. Metrics are deterministic and the same headless and in the window: every
/// character advances 0.55 em and a line is 1.2 em high, so tests can reason about fit.
class Text : public Graphic {
  public:
    ENGINE_COMPONENT_NAME(Text)
    static constexpr float kAdvance = 0.55f, kLineHeight = 1.2f;
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    /// Labels let taps through to what lies below unless told otherwise.
    Text() {
        raycastTarget = false;
        addRole(RoleText);
    }

    const std::string& text() const { return content; }
    void setText(std::string text);
    float fontSize = 40;
    Align align = Align::Center;
    VAlign valign = VAlign::Middle;
    /// Wrap long lines at the rect's width (else they run over and are scaled down to fit).
    bool wrap = true;
    /// Shrink the font (down to minSize) until the text fits the rect.
    bool bestFit = false;
    float minSize = 10;
    /// Rich-text tags such as <color=#fff> are kept in the text and not counted or drawn.
    bool richText = true;

    /// The text without rich-text tags.
    std::string visibleText() const;
    /// Width of the longest line at `fontSize`, without wrapping.
    float preferredWidth() const;
    float preferredHeight() const;
    /// Lines as drawn in the current rect, and the font size they are drawn at.
    struct Layout {
        std::vector<std::string> lines;
        float fontSize = 0;
    };
    Layout layout() const;
    int lineCount() const { return static_cast<int>(layout().lines.size()); }

    void configure(const nlohmann::json& properties, const TemplateContext& context) override;

    /// Number of characters (UTF-8 code points) in `s`.
    static size_t glyphCount(const std::string& s);

  private:
    std::vector<std::string> wrapLines(float size, float width) const;
    std::string content;
};

/// An outline drawn around a text's glyphs.
class Outline : public Component {
  public:
    ENGINE_COMPONENT_NAME(Outline)
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{2, -2};
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;
};

}  // namespace engine
