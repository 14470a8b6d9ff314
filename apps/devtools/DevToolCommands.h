#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "tools/LevelValidator.h"

namespace Quorrel {

/// The operations behind the devtools commands, over the shipped tables (loaded on creation).
class DevToolCommands {
  public:
    struct Options {
        int level = 0;
        /// One tray fill; unset, both measured ones.
        std::optional<int> target;
        /// The stack rule's difficulty; unset, the rule is off.
        std::optional<float> rule;
    };

    /// Loads the tables; throws Vastrel::TableError.
    DevToolCommands();

    /// The trial line of one level, played headless.
    void Autoplay(const Options& options, std::ostream& out);
    /// The sample stage re-typed with the seed check's tray size and seed as level 1: its size,
    /// then the fast run's line.
    void VerifySeed(std::ostream& out);
    /// Both stages' tile statistics.
    void Analysis(const Options& options, std::ostream& out);
    /// Writes the collect-tile report into the current folder and names it; throws when it
    /// cannot be written.
    void CoffeeReport(std::ostream& out);

    /// A difficulty from 0 to 1; throws CommandLine::Error otherwise.
    static float Difficulty(const std::string& text);

  private:
    LevelValidator tables;
};

}  // namespace Quorrel
