/*
 * Holds the framework's event type strings as compile-time constants, which the event constructors
 * pass to their base instead of spelling out the text.
 */
#pragma once

#include <string_view>

namespace Vastrel::Track {

/// The framework's analytics type strings: life cycle, screens, banners and cross-promotion.
/// Each value equals its constant's name.
class TrackEventType {
  public:
    // The views point at string literals, which live as long as the program, so they can be kept
    // without copying. Name and text are kept equal by hand: renaming a constant alone leaves the
    // reported type unchanged.
    static constexpr std::string_view EnterForeground = "EnterForeground";
    static constexpr std::string_view EnterBackground = "EnterBackground";
    static constexpr std::string_view ApplicationQuit = "ApplicationQuit";
    static constexpr std::string_view Screen = "Screen";
    static constexpr std::string_view CheckBanner = "CheckBanner";
    static constexpr std::string_view BannerAd = "BannerAd";
    static constexpr std::string_view CrossPromotionUpdateServerInfoFinished =
        "CrossPromotionUpdateServerInfoFinished";
    static constexpr std::string_view CrossPromotionMainImpression = "CrossPromotionMainImpression";
    static constexpr std::string_view CrossPromotionMainClick = "CrossPromotionMainClick";
    static constexpr std::string_view CrossPromotionClearImpression = "CrossPromotionClearImpression";
    static constexpr std::string_view CrossPromotionClearClick = "CrossPromotionClearClick";
};

}  // namespace Vastrel::Track
