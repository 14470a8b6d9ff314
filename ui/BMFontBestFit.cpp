/*
 * Scales a label's font so that its text fits its node, within a minimum and a maximum. `update`
 * refits only when the text or the node size differs from the last fit, so a font size changed
 * elsewhere stays until then.
 */
#include "ui/BMFontBestFit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Quorrel {

ENGINE_COMPONENT(BMFontBestFit);

void BMFontBestFit::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    minFontSize = properties.value("minFontSize", minFontSize);
    maxFontSize = properties.value("maxFontSize", maxFontSize);
}

void BMFontBestFit::awake() {
    // A label assigned beforehand is kept; with none found, the component does nothing.
    if (!textCom) textCom = node()->get<engine::Text>();
}

void BMFontBestFit::update() {
    if (textCom && (textCom->text() != fittedText || textCom->node()->size() != fittedSize)) doBestFit();
}

void BMFontBestFit::doBestFit() {
    if (!textCom) return;
    minFontSize = std::max(minFontSize, 1);
    fittedText = textCom->text();
    fittedSize = textCom->node()->size();
    const float fs = std::max(textCom->fontSize, 1.0f);
    textCom->fontSize = fs;
    // The toolkit measures at the label's own size, so the "native" size of the font is fs.
    const float width = textCom->preferredWidth();
    const float height =
        static_cast<float>(std::max(textCom->lineCount(), 1)) * engine::Text::kLineHeight * fs;
    // Text 200 wide and 30 high at size 20, in a 100 by 60 box, gives min(0.5, 2) = 0.5 and so
    // size 10. Text without width leaves the height to decide.
    const float scale = std::min(width > 0 ? fittedSize.x / width : INFINITY, fittedSize.y / height);
    const int size = std::isfinite(scale) ? static_cast<int>(std::floor(scale * fs)) : maxFontSize;
    // The inner `max` keeps the bounds in order, because `std::clamp` is undefined when the upper
    // one is below the lower.
    textCom->fontSize = static_cast<float>(std::clamp(size, minFontSize, std::max(minFontSize, maxFontSize)));
}

}  // namespace Quorrel
