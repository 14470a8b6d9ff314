#pragma once

namespace Quorrel {

/// The store-update prompt: asks for an update when the store build's suggested or forced
/// version is ahead of this one.
class UpdateAppLogic {
  public:
    enum class UpdateType { None = 0, ForceUpdate = 1, Update = 2 };

    /// Opens "UpdateAppUI" and stamps the prompt when an update is asked for; else false.
    bool ShowIfNeeded();
    /// Forced when the force version is above this version; none when the suggested one is
    /// not; else a suggestion at most once a calendar day.
    UpdateType GetUpdateType() const;
    /// Opens this game's page in the build's store; the cloud save asks for it too when a copy
    /// needs a newer client.
    void UpdateApp();
};

}  // namespace Quorrel
