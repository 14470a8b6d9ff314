#pragma once

namespace Quorrel {

/// The player segment (0 to 3 by paying and coin balance), as `Control` sets it (0 by default).
class UserTypeLogic {
  public:
    struct Controls {
        int userType = 0;
    };
    static Controls Control;

    int GetUserType() const { return Control.userType; }
};

inline UserTypeLogic::Controls UserTypeLogic::Control{};

}  // namespace Quorrel
