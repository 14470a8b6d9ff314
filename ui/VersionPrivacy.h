#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorrel {

/// The footer with the game's version and the button that opens the privacy policy.
class VersionPrivacy : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(VersionPrivacy)

    /// The setting that holds the privacy-policy link.
    static constexpr const char* PrivacyUrlSetting = "PrivacyUrl";

    engine::Text* versionText = nullptr;
    engine::Button* privacyPolicyBtn = nullptr;

    void OnPrivacyPolicy();

    void awake() override;
};

}  // namespace Quorrel
