#pragma once

#include <set>
#include <string>

namespace Quorrel {

/// The league's rival draws as a race room uses them: a new rival's avatar and nick name, each
/// unused in the room. Both are uniform over the candidates left and always end: with none left
/// they draw from all of them.
class RaceDraws {
  public:
    /// An avatar picture index from 1 to 28 that is not in `used`.
    static int RandomAvatarIndex(const std::set<int>& used);
    /// A name of the "NickName" table that is not in `used`; "" when the table is empty.
    static std::string RandomNickName(const std::set<std::string>& used);
};

}  // namespace Quorrel
