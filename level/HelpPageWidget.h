#pragma once

#include <memory>

#include "engine/scene/ComponentRegistry.h"
#include "level/HelpSVData.h"
#include "ui/SVItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Quorrel {

/// One help page as a row view of the help screen's list. The page's picture and texts are
/// set in the template; the view only keeps the record it is bound to.
class HelpPageWidget : public SVItem {
  public:
    ENGINE_COMPONENT_NAME(HelpPageWidget)

    engine::Text* Title = nullptr;
    engine::Text* Description = nullptr;
    engine::Image* ContentImage = nullptr;
    std::shared_ptr<HelpSVData> Data;

    void awake() override;
    /// Keeps a help record; any other record leaves the page without one.
    void UpdateData(const std::shared_ptr<SVData>& data) override;
    void InitViewImageByIndex(int /*index*/) {}
};

}  // namespace Quorrel
