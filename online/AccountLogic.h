#pragma once

#include <functional>

namespace Quorrel {

/// Social sign-in. This build has no sign-in service: the player is never signed in.
class AccountLogic {
  public:
    /// Prepares sign-in and the social SDK.
    void Init();
    /// The per-frame tick of the registry; drives nothing while no sign-in manager exists.
    void Update() {}
    /// Whether the player is signed in.
    bool checkSignIn() const { return false; }
    /// Run after a successful sign-in, when set.
    std::function<void()> loginAction;
};

}  // namespace Quorrel
