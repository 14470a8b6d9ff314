#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "foundation/config/AdMobConfig.h"
#include "foundation/config/ISConfig.h"

namespace Vastrel::Ad {
class AdMng;
}
namespace engine {
class Text;
}

namespace Quorrel {

/// The buttons of a probe component, laid out as fractions of the screen on the component's own
/// canvas: the font is 0.035 × the screen width (whole pixels), every button 0.35 × 0.15 of the
/// screen. Each frame re-reads the screen, so the buttons follow a window that changes size.
class ProbeButtons {
  public:
    struct Place {
        std::string label;
        /// The button's top-left corner, as fractions of the screen from its top-left corner.
        float x = 0, y = 0;
        std::function<void()> press;
    };
    static constexpr float FontShare = 0.035f, WidthShare = 0.35f, HeightShare = 0.15f;

    /// Builds the buttons under `canvas`, one child named after each label.
    void Build(engine::Node* canvas, std::vector<Place> places);
    /// The font of the screen's width now.
    void Update(engine::Node* canvas);

  private:
    std::vector<engine::Text*> labels;
};

/// The ad probe: starts the ad layer and the audio, then offers six ad buttons.
class AdMngTest : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(AdMngTest)

    /// The running store build's ad configurations; the program's start sets how they are read.
    static inline std::function<std::pair<Vastrel::Ad::ISConfig, Vastrel::Ad::AdMobConfig>()> StoreAdConfigs;

    void awake() override;
    void start() override;
    void update() override;

    Vastrel::Ad::AdMng* adMng = nullptr;

  private:
    engine::Task<void> ShowInterstitial();
    engine::Task<void> ShowRewarded();
    ProbeButtons buttons;
};

/// The store probe: the review flow and this game's store page.
class NativeUtilTest : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(NativeUtilTest)

    void awake() override;
    void update() override;

  private:
    ProbeButtons buttons;
};

/// The server probe of a scene: reads the collect event's window when the scene starts.
class Test2 : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(Test2)

    void awake() override;
    void start() override;
};

/// The three probes a scene can hold, by name.
const std::vector<std::string>& SceneProbeNames();

}  // namespace Quorrel
