#include "online/BlockAdWidget.h"

namespace Quorrel {

ENGINE_COMPONENT(BlockAdWidget);

}  // namespace Quorrel
