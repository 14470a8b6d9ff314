#pragma once

#include <istream>
#include <memory>
#include <string>

#include "engine/core/RecentLog.h"

namespace sdk {

/// The platform's loader of replacement code for the game, handed an open patch stream.
class PatchInterpreter {
  public:
    virtual ~PatchInterpreter() = default;
    /// Takes ownership of `patch`; `checkForNew` asks the interpreter to prefer the newest patch.
    virtual void load(std::unique_ptr<std::istream> patch, bool checkForNew) = 0;

    static PatchInterpreter& current();
    /// Replaces the interpreter; null puts a fresh refusing one in its place.
    static void setCurrent(std::shared_ptr<PatchInterpreter> interpreter);
};

/// The only interpreter this game has: downloaded code never runs, so every patch is refused
/// with a log line. It keeps what it was handed for tests to compare.
class RefusingPatchInterpreter : public PatchInterpreter {
  public:
    /// Makes a fresh one the current interpreter and hands it to the caller (tests).
    static std::shared_ptr<RefusingPatchInterpreter> install();

    void load(std::unique_ptr<std::istream> patch, bool checkForNew) override;

    /// The bytes of each refused patch.
    engine::RecentLog<std::string, 8> refused;
};

}  // namespace sdk
