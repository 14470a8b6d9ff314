#include "foundation/core/Util2.h"

#include "engine/core/Log.h"
#include "foundation/config/AppConfig.h"

namespace Vastrel {

// Our log never writes stack traces, so only the off switch remains.
void Util2::CloseLogStackTrace() {
    engine::Log::setEnabled(AppConfig::debugMode);
}

}  // namespace Vastrel
