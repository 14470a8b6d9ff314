/*
 * Registers the three animation test components with the engine's component registry.
 */
#include "tests/engine/AnimTestComponents.h"

using animtest::EventCounter;
using animtest::FakeGraphic;
using animtest::FakeSlider;

ENGINE_COMPONENT(FakeGraphic);
ENGINE_COMPONENT(FakeSlider);
ENGINE_COMPONENT(EventCounter);
