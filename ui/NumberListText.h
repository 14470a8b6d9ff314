#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Text;
}

namespace Quorrel {

/// A number written one digit per label (the labels below it, most significant first), padded
/// with leading zeros that can be dimmed.
class NumberListText : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(NumberListText)

    int number = 0;
    std::vector<engine::Text*> scoreTextList;

    /// Digits beyond the number of labels are dropped from the front.
    void SetNumber(int value);
    /// Leading zeros at alpha 0.38, everything from the first other digit on at 1.
    void SetInvalidColorAlpha();

    void awake() override;
};

}  // namespace Quorrel
