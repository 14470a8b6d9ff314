/*
 * Compares the app's version with the store's suggested and forced versions and opens the update
 * screen. GetUpdateType separates a forced update from a suggested one and limits the suggestion
 * by day, using the time that Show saves. IsNeedUpdate answers only whether a newer version is
 * announced, without that limit.
 */
#include "daily/UpdateAppLogic.h"

#include <optional>
#include <utility>

#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/config/VersionConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "online/NativeUtil.h"
#include "ui/UIHelp.h"

namespace Quorrel {

using Vastrel::AppConfig;

namespace {

/// The build store's pair {suggest, force}; none for a store without one.
std::optional<std::pair<int, int>> storeVersions() {
    const auto v = Vastrel::VersionConfig::FromSettings();
    switch (Vastrel::Util::GetIapProvider()) {
        case Vastrel::IapProvider::Apple:
            return std::pair{v.AppleSuggestVersion, v.AppleForceVersion};
        case Vastrel::IapProvider::GP:
            return std::pair{v.GPSuggestVersion, v.GPForceVersion};
        case Vastrel::IapProvider::Amazon:
            return std::pair{v.AmazonSuggestVersion, v.AmazonForceVersion};
    }
    // Reached for a provider not listed above; callers take the empty result as no update.
    return std::nullopt;
}

}  // namespace

AppUpdateType UpdateAppLogic::GetUpdateType() const {
    const auto versions = storeVersions();
    if (!versions) return AppUpdateType::None;
    const auto [suggest, force] = *versions;
    // Tested first, so a forced update ignores when the screen was last shown. With version 120,
    // force 121 gives ForceUpdate and force 120 does not.
    if (force > AppConfig::Version) return AppUpdateType::ForceUpdate;
    if (suggest <= AppConfig::Version) return AppUpdateType::None;
    // A suggestion counts once per day: with version 120, force 110 and suggest 125 the result is
    // Update, but None for the rest of a day on which the screen was already shown.
    const auto& shown = DataMng::Instance().OtherData.UpdateShowTime;
    return Vastrel::DateTimeUtil::CalcDiffDay(shown, Vastrel::DateTimeUtil::Now()) > 0 ? AppUpdateType::Update
                                                                                       : AppUpdateType::None;
}

bool UpdateAppLogic::IsNeedUpdate() const {
    const auto versions = storeVersions();
    // The empty case is tested first, so the pair is read only when it exists.
    return versions && (versions->first > AppConfig::Version || versions->second > AppConfig::Version);
}

bool UpdateAppLogic::ShowIfNeeded() {
    if (!IsNeedToShow()) return false;
    Show();
    return true;
}

void UpdateAppLogic::Show() {
    UIHelp::Open("UpdateAppUI");
    auto& other = DataMng::Instance().OtherData;
    // This stamp is what holds back further suggestions that day, so it must be saved along with
    // opening the screen.
    other.UpdateShowTime = Vastrel::DateTimeUtil::Now();
    other.Save();
}

void UpdateAppLogic::UpdateApp() {
    Vastrel::NativeUtil::GoToStore(AppConfig::PackageName::AppleAppId());
}

}  // namespace Quorrel
