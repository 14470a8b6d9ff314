#pragma once

namespace Quorrel {

/// The first-open set-up of a fresh player.
class DataMngHelp {
  public:
    /// Gives a never-set-up player the starting coins and tools and reports "PlayerInit";
    /// true only when it did so.
    static bool SetDefault();
    /// This start set up a fresh player (the start sequence keeps it, the loading screen reads
    /// it to choose between the first level and the home screen).
    static inline bool isFirstOpen = false;
    /// The start sequence has finished (the shell sets it; the coin bars below it read it).
    static inline bool isStarted = false;
    /// Called once the tables are loaded; the level needs no fixing in this build.
    static void FixPlayerLevel() {}
};

}  // namespace Quorrel
