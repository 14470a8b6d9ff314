#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Text;
}

namespace Quorrel {

/// Sizes a label's font so its text fills its rectangle, within `minFontSize` … `maxFontSize`.
/// It measures with the toolkit's fixed text metrics and fits again whenever the text or the
/// rectangle changes.
class BMFontBestFit : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(BMFontBestFit)

    int minFontSize = 1;
    int maxFontSize = 100;
    /// The label to size; the one on this node when the template names none.
    engine::Text* textCom = nullptr;

    void doBestFit();

    void awake() override;
    void onEnable() override { doBestFit(); }
    void update() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  private:
    std::string fittedText;
    engine::Vec2 fittedSize;
};

}  // namespace Quorrel
