#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "foundation/clock/DateTime.h"
#include "foundation/config/AdMobConfig.h"
#include "foundation/config/ISConfig.h"
#include "foundation/core/AppStartState.h"
#include "foundation/data/DataMngHelp.h"
#include "sdk/system/SystemPanelHost.h"

namespace Quorrel {

/// The root component of the main scene ("TavoCity"): brings the game up in its fixed order
/// when it first becomes active, then ticks the logic registry, turns focus, pause and quit
/// into analytics signals and reminder scheduling, and restarts the game in place.
class GameStart : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(GameStart)

    /// The scene the game starts with and a restart loads again.
    static constexpr const char* MainSceneName = "Main";

    /// The running root component; set in the second step of the start.
    static inline engine::Ref<GameStart> instance;
    /// The trusted-clock time at which the start finished.
    static inline Vastrel::DateTime GameStartTime;
    /// Set when the start has finished; a restart never clears it.
    static inline bool& IsStarted = Vastrel::AppStartState::IsStarted;
    /// This start set up a fresh player; held where the screens below the shell can read it.
    static inline bool& isFirstOpen = DataMngHelp::isFirstOpen;
    /// Kept-alive root objects that a restart destroys so their owners set themselves up again;
    /// a service that keeps an object of its own adds its name.
    static inline std::vector<std::string> RestartRootNames = {"TavoCity",
                                                               "AudioMng",
                                                               "NTPLocalTimeSingleton",
                                                               "GMTools",
                                                               "AppsFlyerObjectScript",
                                                               sdk::SystemPanelHost::RootName};

    /// The ad-mediation settings of the running store build, with the build's debug switch.
    static Vastrel::Ad::ISConfig GetISConfig();
    /// The banner SDK settings of the running store build.
    static Vastrel::Ad::AdMobConfig GetAdMobConfig();
    /// The storage key, the clock's debug switch, the audio manager and the trusted-clock refresh.
    static void InitCore();
    /// The in-process restart: destroys the kept-alive roots, ends a running pop-up pass,
    /// empties both buses and loads the main scene again at the end of the frame, whose root
    /// runs the whole start once more.
    void restartApp();

    /// What a change of the application's focus sets going in every scene: the analytics signal
    /// and the reminders, cancelled on return and scheduled afresh on leaving.
    static void FocusChanged(bool focused, const Vastrel::DateTime& startTime);

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    float m_LastUpdateShowTime = 0;
    float m_UpdateShowDeltaTime = 0.01f;
    int m_FrameUpdate = 0;
    float m_FPS = 0;

    /// Back to a fresh process (tests).
    static void ResetForTest();

  private:
    engine::Task<void> StartSequence();
    engine::Task<void> RunSteps();
    void DrawFps() const;
    int guiHook = 0;
};

}  // namespace Quorrel
