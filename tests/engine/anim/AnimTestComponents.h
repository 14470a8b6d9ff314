#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Properties.h"
#include "engine/testing/Harness.h"

namespace animtest {

/// A harness on the engine test fixtures, with no scene.
inline engine::testing::HarnessOptions fixtures() {
    engine::testing::HarnessOptions o;
    o.resources = QUORREL_TESTS_DIR "/engine/fixtures/resources";
    o.scene = "";
    return o;
}

/// Stands in for an image: alpha and fill clamped to 0..1 like the real widgets, with the last
/// unclamped values kept so tests can see an overshooting ease.
class FakeGraphic : public engine::Component, public engine::AlphaProperty, public engine::FillProperty {
  public:
    ENGINE_COMPONENT_NAME(FakeGraphic)
    float alpha() const override { return alphaValue; }
    void setAlpha(float a) override {
        rawAlpha = a;
        alphaValue = std::clamp(a, 0.0f, 1.0f);
    }
    float fillAmount() const override { return fillValue; }
    void setFillAmount(float f) override { fillValue = std::clamp(f, 0.0f, 1.0f); }

    float alphaValue = 1, fillValue = 1, rawAlpha = 1;
};

/// Stands in for a slider.
class FakeSlider : public engine::Component, public engine::ValueProperty {
  public:
    ENGINE_COMPONENT_NAME(FakeSlider)
    float value() const override { return v; }
    void setValue(float value) override { v = value; }
    float v = 0;
};

/// Records the animation events "OnOpenEnd" and "OnPulse" as "<method>:<argument>".
class EventCounter : public engine::Component, public engine::AnimationEventReceiver {
  public:
    ENGINE_COMPONENT_NAME(EventCounter)
    EventCounter() {
        for (const char* method : {"OnOpenEnd", "OnPulse"})
            registerAnimationEvent(method, [this, method](const std::string& arg) {
                calls.push_back(std::string(method) + ":" + arg);
            });
    }
    std::vector<std::string> calls;
};

}  // namespace animtest
