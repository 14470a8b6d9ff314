#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorrel {

class UIToggle;

/// A tab bar: the tabs below it, in order, of which one is selected. A tap on another tab
/// selects it and reports its index; a disabled group ignores taps.
class UIToggleGroup : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(UIToggleGroup)

    std::vector<UIToggle*> toggleList;
    std::function<void(int)> selectAction;
    bool isEnabled = true;

    /// Selects tab `index` and, with `action`, reports it; nothing at all while disabled.
    void setSelectToggle(int index, bool action);
    /// Redraws the tabs with `index` selected, enabled or not, reporting nothing.
    void updateTogglesGroup(int index);

    void awake() override;
};

}  // namespace Quorrel
