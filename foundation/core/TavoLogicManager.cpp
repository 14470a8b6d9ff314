/*
 * Holds the one shared registry, built on first use.
 */
#include "foundation/core/TavoLogicManager.h"

namespace Vastrel {

TavoLogicManager& TavoLogicManager::Instance() {
    static TavoLogicManager instance;
    return instance;
}

}  // namespace Vastrel
