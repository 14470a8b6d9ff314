#pragma once

#include <stdexcept>
#include <string>

namespace Quorrel {

/// A level at which the tile table unlocks no row: no type pool can be drawn for it.
class NoUnlockedTileError : public std::runtime_error {
  public:
    explicit NoUnlockedTileError(int level)
        : std::runtime_error("no tile type is unlocked at level " + std::to_string(level)), level(level) {}

    int level;
};

}  // namespace Quorrel
