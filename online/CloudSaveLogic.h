#pragma once

namespace Quorrel {

/// Cloud save and load; its screens open by name.
class CloudSaveLogic {
  public:
    void Init();
    /// The save-and-load window when signed in, else the sign-in window leading back here.
    void openSaveLoadUI();
};

}  // namespace Quorrel
