#pragma once

#include <vector>

namespace Quorrel {

/// What the level model asks of the level content: the tile-table ids a stage's types are
/// mapped to, and the newest tier's ids that collect tiles must not hide. The content service
/// implements it; tests give fixed lists. The game's source serves the short overloads.
class TypePoolSource {
  public:
    virtual ~TypePoolSource() = default;

    /// Tile-table ids in the order they go to a stage's distinct types.
    virtual std::vector<int> getTypePoolByLevelAndCount(int level, int count) const = 0;
    /// Ids of the level's newest tier while it is neither tier 1 nor the last; else empty.
    virtual std::vector<int> getFixedTypePollByLevel(int level) const = 0;

    /// The source the running game reads levels through; throws std::logic_error while none
    /// has been set.
    static const TypePoolSource& game();
    /// Set once by whoever owns the level content service; nullptr clears it.
    static void setGame(const TypePoolSource* source);
};

}  // namespace Quorrel
