/*
 * Fills the struct positionally from AIConfig, so the initialiser order must match its field
 * declarations.
 */
#include "board/AdjustSettings.h"

#include "board/AIConfig.h"

namespace Quorrel {

AdjustSettings AdjustSettings::FromAIConfig() {
    const AIConfig& config = *AIConfig::Instance();
    return {config.IsAdjust, config.Difficulty, config.IsAdjustHalf};
}

}  // namespace Quorrel
