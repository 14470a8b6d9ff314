/*
 * Turns accumulated time into a wrapping frame index: 1.3 seconds at 8 per second over 4 frames
 * gives 10 % 4 = 2. The image is touched only when the index changes, so frame 0 must already be
 * showing at the start.
 */
#include "online/CreativePlayer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace Quorrel {

ENGINE_COMPONENT(CreativePlayer);

void CreativePlayer::update() {
    if (frames.size() < 2 || framesPerSecond <= 0) return;
    elapsed += engine::Time::unscaledDeltaTime();
    const auto frame = static_cast<size_t>(std::floor(elapsed * framesPerSecond)) % frames.size();
    if (frame == shown) return;
    shown = frame;
    if (auto* image = node()->get<engine::Image>()) image->sprite = frames[frame];
}

}  // namespace Quorrel
