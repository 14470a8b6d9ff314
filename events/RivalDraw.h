#pragma once

#include <string>
#include <vector>

namespace Quorrel {

/// The random faces of rivals in the league table and the race rooms: an avatar number and a
/// nick name of table "NickName", each drawn uniformly (the engine's unseeded random) among the
/// ones a table does not use up yet.
class RivalDraw {
  public:
    /// An avatar number 1..avatarCount that fewer than `maxUses` of `usedIndices` carry; when
    /// every number is used up, any number 1..avatarCount.
    static int AvatarIndex(const std::vector<int>& usedIndices, int avatarCount, int maxUses);
    /// A name of table "NickName" that none of `usedNames` is; when every name is in use, any
    /// name of the table; "" when the table has no rows.
    static std::string NickName(const std::vector<std::string>& usedNames);
};

}  // namespace Quorrel
