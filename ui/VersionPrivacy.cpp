/*
 * Fills a footer with the version label and wires its button to open the privacy link. Awake looks
 * up both widgets and does the setup; the link itself is read from the settings at each click, so
 * a later change to it is picked up.
 */
#include "ui/VersionPrivacy.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/config/AppConfig.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(VersionPrivacy);

namespace {
// The store version the players see; the build number is AppConfig::Version.
constexpr const char* BundleVersion = "0.2.0";
}  // namespace

using Vastrel::UI::UIBind;

void VersionPrivacy::awake() {
    versionText = UIBind::Get<engine::Text>(node(), "versionText", "VersionPrivacy");
    privacyPolicyBtn = UIBind::Get<engine::Button>(node(), "privacyPolicyBtn", "VersionPrivacy");
    // With a Version of 12 the label reads v0.2.0(12).
    if (versionText)
        versionText->setText(std::string("v") + BundleVersion + "(" +
                             std::to_string(Vastrel::AppConfig::Version) + ")");
    if (privacyPolicyBtn) {
        // Clearing first keeps a repeated awake from stacking handlers, which would open the link
        // twice per click.
        privacyPolicyBtn->onClick.removeAll();
        privacyPolicyBtn->onClick.add([this] { OnPrivacyPolicy(); });
    }
}

void VersionPrivacy::OnPrivacyPolicy() {
    const std::string url = engine::Settings::getString(PrivacyUrlSetting);
    if (url.empty() || !engine::hasCurrentPlatform()) {
        engine::Log::warning("VersionPrivacy: no privacy-policy link is set");
        return;
    }
    engine::currentPlatform().openUrl(url);
}

}  // namespace Quorrel
