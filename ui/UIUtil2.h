#pragma once

#include <string_view>

namespace engine {
class Animator;
class Image;
class Node;
}  // namespace engine

namespace Quorrel {

/// The game's screen helpers: the restore-purchases flow and the network check, both reported
/// to the player by a prompt, and two measures for widgets.
class UIUtil2 {
  public:
    /// The restore-purchases flow of the menu and the shop; runs on by itself, not awaited.
    static void OnRestore();
    /// True when the network is reachable; otherwise prompts the player to connect.
    static bool checkInternetReachable();
    /// The length of layer 0's current state when it is `stateName`, at once (no frame wait);
    /// 0 for another state, no animator or an endless length.
    static float getAnimStateLength(const engine::Animator* animator, std::string_view stateName);
    /// `icon` takes its sprite's own size and `rectTransform` is scaled so that sprite's height
    /// fills its rect; nothing is scaled for a missing or flat sprite.
    static void SetScaleImageSizeFitHeight(engine::Image* icon, engine::Node* rectTransform);
    /// `icon` takes its sprite's own size, then shrinks or grows, keeping its proportions, until
    /// it is as tall as `rectTransform`; it keeps the sprite's size when either height is 0.
    static void SetImageSizeFitHeight(engine::Image* icon, engine::Node* rectTransform);
    /// Lays `obj` out at once when it sizes itself to its content; otherwise nothing.
    static void ResizeContent(engine::Node* obj);
    /// Lays `obj` out at once.
    static void Resize1Content(engine::Node* obj);
};

}  // namespace Quorrel
