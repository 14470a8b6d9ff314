/*
 * Measures text and breaks it into lines from a fixed advance per character. visibleText strips
 * the tags, splitLines cuts at newlines, wrapLines breaks paragraphs at words, and layout settles
 * the font size for the node's rect. Results are not cached, so each query runs these steps again
 * on the current text and fields.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <sstream>

#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_COMPONENT(Text);
ENGINE_COMPONENT(Outline);

namespace {

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(s);
    while (std::getline(in, line)) out.push_back(line);
    // getline reports no empty last line, so it is added here: "a\n" gives "a" and "", and an
    // empty string gives one empty line.
    if (out.empty() || (!s.empty() && s.back() == '\n')) out.emplace_back();
    return out;
}

}  // namespace

size_t Text::glyphCount(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
    // once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void Text::setText(std::string text) {
    // Setting the same text again does not mark the tree as changed.
    if (text == content) return;
    content = std::move(text);
    Node::markChanged();
}

std::string Text::visibleText() const {
    if (!richText) return content;
    std::string out;
    out.reserve(content.size());
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] == '<') {
            const size_t close = content.find('>', i);
            // Without a closing bracket the tag is empty and matches no name, so the "<" stays as
            // ordinary text.
            const std::string tag = close == std::string::npos ? "" : content.substr(i + 1, close - i - 1);
            // Cuts the bare name out: both "/color" and "color=#fff" give "color". An unknown name
            // leaves the whole tag visible.
            const std::string name =
                tag.substr(tag[0] == '/' ? 1 : 0, tag.find_first_of("=>") - (tag[0] == '/'));
            if (name == "color" || name == "b" || name == "i" || name == "size" ||
                name.rfind("color", 0) == 0) {
                // Lands on the ">", which the loop's increment then steps over.
                i = close;
                continue;
            }
        }
        out.push_back(content[i]);
    }
    return out;
}

// Ten characters at font size 40 give 10 * 0.55 * 40 = 220.
float Text::preferredWidth() const {
    float widest = 0;
    for (const auto& line : splitLines(visibleText()))
        widest = std::max(widest, static_cast<float>(glyphCount(line)) * kAdvance * fontSize);
    return widest;
}

float Text::preferredHeight() const {
    // Counts lines split at newlines only, not those that wrapping would add.
    return static_cast<float>(splitLines(visibleText()).size()) * kLineHeight * fontSize;
}

std::vector<std::string> Text::wrapLines(float size, float width) const {
    std::vector<std::string> out;
    // A width of 220 at size 40 holds 10 characters. The small addition keeps a quotient just
    // under 10 from being cut to 9, and the minimum of 1 covers very narrow rects.
    const size_t perLine = std::max<size_t>(1, static_cast<size_t>(width / (kAdvance * size) + 1e-4f));
    for (const auto& para : splitLines(visibleText())) {
        // A paragraph that fits is kept as it stands; one that is wrapped has its runs of spaces
        // reduced to single ones.
        if (!wrap || glyphCount(para) <= perLine) {
            out.push_back(para);
            continue;
        }
        std::istringstream words(para);
        std::string word, line;
        while (words >> word) {
            const std::string candidate = line.empty() ? word : line + " " + word;
            // A word longer than the line is accepted on an empty line, so it stands alone and
            // runs over rather than being split.
            if (glyphCount(candidate) <= perLine || line.empty()) {
                line = candidate;
            } else {
                out.push_back(line);
                line = word;
            }
        }
        // The last line is still pending when the words run out.
        out.push_back(line);
    }
    return out;
}

Text::Layout Text::layout() const {
    // Without a node the box is practically endless, so nothing shrinks.
    const Vec2 box = node() ? node()->size() : Vec2{1e9f, 1e9f};
    auto fits = [&](float size, const std::vector<std::string>& lines) {
        float widest = 0;
        for (auto& l : lines) widest = std::max(widest, static_cast<float>(glyphCount(l)) * kAdvance * size);
        return widest <= box.x + 0.01f &&
               static_cast<float>(lines.size()) * kLineHeight * size <= box.y + 0.01f;
    };
    float size = fontSize;
    auto lines = wrapLines(size, box.x);
    if (bestFit) {
        while (size > minSize && !fits(size, lines)) {
            size = std::max(minSize, size - 1);
            // Wrapped again at each step, since a smaller font puts more characters on a line. The
            // loop stops at minSize even if the text still does not fit.
            lines = wrapLines(size, box.x);
        }
    } else if (!wrap) {
        // Text that runs wider than its rect is scaled down to fit rather than cut.
        float widest = 0;
        for (auto& l : lines) widest = std::max(widest, static_cast<float>(glyphCount(l)) * kAdvance * size);
        if (widest > box.x && widest > 0) size *= box.x / widest;
    }
    return {std::move(lines), size};
}

void Text::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Graphic::configure(properties, context);
    content = properties.value("text", content);
    fontSize = properties.value("fontSize", fontSize);
    wrap = properties.value("wrap", wrap);
    bestFit = properties.value("bestFit", bestFit);
    minSize = properties.value("minSize", minSize);
    richText = properties.value("richText", richText);
    // A missing key keeps the current alignment; an unknown word throws.
    const std::string a = properties.value("align", std::string());
    if (a == "left")
        align = Align::Left;
    else if (a == "right")
        align = Align::Right;
    else if (a == "center" || a.empty())
        align = a.empty() ? align : Align::Center;
    else
        throw std::runtime_error("align must be left, center or right");
    const std::string v = properties.value("valign", std::string());
    if (v == "top")
        valign = VAlign::Top;
    else if (v == "bottom")
        valign = VAlign::Bottom;
    else if (v == "middle" || v.empty())
        valign = v.empty() ? valign : VAlign::Middle;
    else
        throw std::runtime_error("valign must be top, middle or bottom");
}

void Outline::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    // Missing keys keep the current values.
    if (properties.contains("effectColor"))
        effectColor = parseColor(properties.at("effectColor").get<std::string>());
    if (properties.contains("effectDistance"))
        effectDistance = {properties.at("effectDistance").at(0).get<float>(),
                          properties.at("effectDistance").at(1).get<float>()};
}

}  // namespace engine
