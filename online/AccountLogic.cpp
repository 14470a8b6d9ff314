#include "online/AccountLogic.h"

#include "engine/core/Log.h"

namespace Quorrel {

void AccountLogic::Init() {
    engine::Log::info("<color=green>AccountLogic-->Init</color>");
}

}  // namespace Quorrel
