#pragma once

#include "engine/anim/Tween.h"
#include "ui/BaseUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Vastrel {
class BaseEventParams;
namespace Track {
class TrackEvent;
}
}  // namespace Vastrel

namespace Quorrel {

/// The first screen of every run: the start sequence moves its bar at fixed milestones, and
/// after "AppOpen" (and any store-update prompt) it runs the bar full and enters the game.
class LoadingUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(LoadingUI)

    void OnCreate() override;
    void RegisterEventMessage() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

    void RegisterEvents();
    void onLoadingAnimToEvent(Vastrel::BaseEventParams* obj);
    /// Moves the bar from where it stands to `progress` (clamped to 0..1) at `aniTime` per full bar.
    void DoLoadingProgressTo(float progress);
    void OnAppOpen(Vastrel::Track::TrackEvent& data);
    /// Leaves the loading screen: the home screen, or on a fresh record's first run, level 1.
    void EnterGame();

    engine::Image* progress = nullptr;
    float aniTime = 1;
    engine::Text* progressText = nullptr;
    engine::Tween tween;

  private:
    static engine::Task<void> EndOfLoading(engine::Ref<LoadingUI> self);
    static bool IsLoadingOnTop();
    void Show(float fill);
    bool registered = false;
};

}  // namespace Quorrel
