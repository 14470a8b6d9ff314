/*
 * Splits a number into decimal digits over the labels that awake collected, filling from the last
 * label to the first and ignoring the sign.
 */
#include "ui/NumberListText.h"

#include <cstdlib>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Quorrel {

ENGINE_COMPONENT(NumberListText);

void NumberListText::awake() {
    scoreTextList.clear();
    for (const auto& child : node()->children())
        if (auto* text = child->get<engine::Text>()) scoreTextList.push_back(text);
}

void NumberListText::SetNumber(int value) {
    number = value;
    // Widened first, because the absolute value of the smallest int does not fit an int.
    long long rest = std::llabs(static_cast<long long>(value));
    // With 42 and three labels this writes 2, 4 and 0 from the back.
    for (size_t i = scoreTextList.size(); i-- > 0;) {
        scoreTextList[i]->setText(std::to_string(rest % 10));
        rest /= 10;
    }
}

void NumberListText::SetInvalidColorAlpha() {
    bool leading = true;
    for (engine::Text* text : scoreTextList) {
        if (text->text() != "0") leading = false;
        text->color.a = leading ? 0.38f : 1.0f;
    }
}

}  // namespace Quorrel
