#include "engine/ui/RectMask.h"

namespace engine {

ENGINE_COMPONENT(RectMask);

}  // namespace engine
