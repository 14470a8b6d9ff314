#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Node;
}

namespace Quorrel {

/// A page dot: the large mark shows on the current page's dot only.
class DotSign : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(DotSign)

    engine::Node* selectNode = nullptr;
    engine::Node* smallNode = nullptr;

    void awake() override;
    void SetSelect(bool isSelect);
};

}  // namespace Quorrel
