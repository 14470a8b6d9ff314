#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace windowtest {

/// The local game server program, started for one test on free ports of 127.0.0.1 and
/// stopped when it goes (or when the test's process dies).
class GameServerProgram {
  public:
    GameServerProgram() = default;
    GameServerProgram(const GameServerProgram&) = delete;
    GameServerProgram& operator=(const GameServerProgram&) = delete;
    ~GameServerProgram();

    /// Starts `program` with `args` after the port options, its output going to `log`, and
    /// waits up to `seconds` for it to say where it serves. False (with `why`) otherwise.
    bool start(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& log, double seconds, std::string& why);
    /// SIGTERM, then SIGKILL when it lingers.
    void stop();

    int port = 0, promoPort = 0;
    std::string caFile;

  private:
    pid_t pid = 0;
};

}  // namespace windowtest
