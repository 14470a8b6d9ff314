#pragma once

namespace Quorrel {

/// The game server's answer to a league score: the player's group and place in it.
class UpdateScoreResult {
  public:
    int groupId = 0;
    int myRank = 0;

    template <class V>
    void jsonFields(V& v) {
        v.field("groupId", groupId);
        v.field("myRank", myRank);
    }
};

}  // namespace Quorrel
