/*
 * Insets the node at top and bottom, once in awake, when the device is tall enough.
 */
#include "ui/ScreenAdjustor.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"

namespace Vastrel {

ENGINE_COMPONENT(ScreenAdjustor);

void ScreenAdjustor::awake() {
    if (!engine::hasCurrentPlatform()) return;
    const engine::DeviceInfo device = engine::currentPlatform().device();
    if (device.screenWidth <= 0) return;
    // 1080 × 2160 gives exactly 2 and stays as is; 1080 × 2400 gives about 2.22.
    if (static_cast<float>(device.screenHeight) / static_cast<float>(device.screenWidth) <= 2) return;
    node()->setOffsetMin({0, Inset});
    node()->setOffsetMax({0, -Inset});
}

}  // namespace Vastrel
