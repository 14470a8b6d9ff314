#pragma once

namespace Quorrel {

/// The player profile (nick name and avatar); works on demand.
class AvatarLogic {
  public:
    void Init() {}
};

}  // namespace Quorrel
