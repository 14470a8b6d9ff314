/*
 * Holds one process-wide pointer to the level content source; it is borrowed, so the source must
 * outlive its use.
 */
#include "board/content/TypePoolSource.h"

#include <atomic>
#include <stdexcept>

namespace Quorrel {

namespace {
std::atomic<const TypePoolSource*> gameSource{nullptr};
}

const TypePoolSource& TypePoolSource::game() {
    const TypePoolSource* source = gameSource.load(std::memory_order_acquire);
    if (!source) throw std::logic_error("TypePoolSource: no level content service has been set");
    return *source;
}

void TypePoolSource::setGame(const TypePoolSource* source) {
    // Pairs with the acquire load in game(): a thread that sees the pointer also sees the writes
    // made before it was set.
    gameSource.store(source, std::memory_order_release);
}

}  // namespace Quorrel
