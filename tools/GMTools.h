#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "tools/AIAutoPlayer.h"

namespace Quorrel {

/// The debug overlay's object, kept across scene loads, in debug builds only: cheats on the
/// player's record, the shop's products, fake league scores, event points and the auto-player,
/// reached by keys once a frame. The window that runs the overlay draws its buttons and views
/// from these fields.
class GMTools : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(GMTools)
    /// Creates the kept-alive "GMTools" when the debug switch is on; otherwise nothing.
    static void StartGM();
    /// The overlay that runs, or null.
    static GMTools* Current();

    /// The window shows the shop view instead of the GM view.
    bool IsShowShop = false;
    engine::Vec2 scrollPosition;
    /// The overlay's own auto-player; its loops end with the overlay.
    std::shared_ptr<AIAutoPlayer> aiAutoPlayer = std::make_shared<AIAutoPlayer>();
    /// The overlay's master switch, on when the process starts; the start's FPS label draws
    /// only while it holds. It outlives the object, so a restart keeps it.
    static inline bool isOpenDebug = true;
    /// The window sets it while one of the overlay's fields takes text: the keys are the field's.
    static inline bool isTyping = false;
    bool isOpenGMWindow = false;
    /// The GM window's place in reference pixels (a 1080 × 1920 screen); takes every drag.
    struct Rect {
        float x = 200, y = 500, width = 1000, height = 1500;
    } rect;
    std::string cash;
    std::string level;
    std::string removeAd;
    std::string playerNum = "50";
    std::string scoreNum = "10";

    void update() override;
    void onDestroy() override;

    void GetAllData();
    /// Writes the edit fields into the player record; a coin text that is no whole number
    /// changes nothing.
    void SaveData();
    /// One league point, three suns and one won level for the running races.
    static void AddActivityScore();
    /// `num` made-up players with scores 1 to 199 pushed one after another into the player's
    /// league group; the first failure ends it. Refused unless the game server is a loopback one.
    static engine::Task<void> AddAndOtherUpdateScore(int num);
    /// The player's own league score set, saved and sent. The push is refused unless the game
    /// server is a loopback one; the saved score stays set.
    static engine::Task<void> AddAndUpdateMyScore(int score);
    /// Finishing a level from the overlay does nothing.
    static engine::Task<void> FinishLevel();

    /// The GM view's fields as typed: a level or no-ads text that is no whole number returns at
    /// once to the saved value. The window calls it after every edit.
    void FixFields();
    /// The two league buttons: their text fields when whole numbers above 0, else nothing.
    void PressPlayerScores();
    void PressMyScore();

    /// `url`'s host is this machine ("localhost", 127.0.0.0/8 or ::1).
    static bool IsLoopbackUrl(std::string_view url);
    /// The game server the build talks to is a loopback one; logs the refusal of `what` when not.
    static bool ServerIsLoopback(std::string_view what);

    /// "yyyyMMdd" of the trusted clock's today.
    static std::string TodayKey();

  private:
    void handleKeys();
    int lastTouches = 0;
};

/// `text` as a whole number (an optional sign, digits, nothing else), or false.
bool ParseWholeNumber(std::string_view text, int& value);

}  // namespace Quorrel
