#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Quorrel {

/// An icon on a background with a count: shop rows, offers, a flying tile.
class IconItem : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(IconItem)

    engine::Image* Icon = nullptr;
    engine::Image* Bg = nullptr;
    engine::Text* CountText = nullptr;

    /// Sprites by "atlas/name".
    void setIcon(const std::string& sprite);
    void setBg(const std::string& sprite);
    void setCount(const std::string& text);

    void awake() override;
};

}  // namespace Quorrel
