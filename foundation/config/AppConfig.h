#pragma once

#include <string>

#include "foundation/config/AdMobConfig.h"
#include "foundation/config/ISConfig.h"

namespace Vastrel {

/// Build-wide constants. `debugMode` turns on logging, the debug overlay and the plain device
/// clock; it is on in Debug builds and off in Release builds, and tests may set it. Addresses,
/// keys and ids are settings of the build, read at each use and never logged.
class AppConfig {
  public:
#ifdef NDEBUG
    static inline bool debugMode = false;
#else
    static inline bool debugMode = true;
#endif
    /// The application version: "ClientVersion" of cloud copies, the remote app attributes and
    /// the update reward's version.
    static constexpr int Version = 9;
    /// Shown by the privacy widget.
    static constexpr const char* BundleVersion = "0.2.0";
    static constexpr const char* AppName = "Quorrel";
    static constexpr const char* AppFullName = "Quorrel";
    /// The product-analytics trackers run.
    static inline bool TAIsLog = true;

    /// The privacy-policy page (setting "PrivacyUrl").
    static std::string PrivacyUrl();

    /// The release and debug game servers (settings "ServerUrl.Product" and "ServerUrl.Test").
    struct ServerUrl {
        static std::string Product();
        static std::string Test();
    };

    /// The hot-fix server's base address, ending with "/" (setting "FixPatch.Url").
    static std::string FixPatchUrl();

    /// The storage key (16 characters) and the network key (32 characters).
    struct Keys {
        static std::string Storage();
        static std::string Network();
    };

    /// The support mail of the menu (setting "ContactInfo.Email").
    struct ContactInfo {
        static std::string Email();
        static constexpr const char* Subject = "Quorrel";
    };

    /// Store app ids for share links and store pages.
    struct PackageName {
        static constexpr const char* Apple = "com.puzzle.quorrel.apple";
        static constexpr const char* GP = "com.puzzle.quorrel.gp";
        static constexpr const char* Amazon = "com.puzzle.quorrel.amazon";
        /// The Apple store's numeric app id (setting "PackageName.AppleAppId").
        static std::string AppleAppId();
    };

    /// The ad-mediation settings of each store build, made from the settings on first use.
    struct ISConfigs {
        Ad::ISConfig Apple, GP, Amazon;
    };
    static ISConfigs& IS();
    /// The banner SDK settings of each store build, made from the settings on first use; a
    /// delivered remote banner unit list replaces the built-in one, read once per process.
    struct AdMobConfigs {
        Ad::AdMobConfig Apple, GP, Amazon;
    };
    static AdMobConfigs& AdMob();
    /// Forgets both, so the next use reads the settings again (tests).
    static void ResetAdConfigsForTest();
};

}  // namespace Vastrel
