#pragma once

#include "daily/AppUpdateType.h"

namespace Quorrel {

/// The store-update prompt: asks for an update when the store build's suggested or forced
/// version is ahead of this one.
class UpdateAppLogic {
  public:
    /// Forced when the force version is above this version; none when the suggested one is
    /// not; else a suggestion at most once a calendar day.
    AppUpdateType GetUpdateType() const;
    bool IsNeedToShow() const { return GetUpdateType() != AppUpdateType::None; }
    /// A newer version is suggested or forced, whatever the day.
    bool IsNeedUpdate() const;
    /// Shows the prompt when an update is asked for; else false.
    bool ShowIfNeeded();
    /// Opens "UpdateAppUI" and stamps the prompt.
    void Show();
    /// Opens this game's page in the build's store; the cloud save asks for it too when a copy
    /// needs a newer client.
    void UpdateApp();
};

}  // namespace Quorrel
