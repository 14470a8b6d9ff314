/*
 * Runs the game server as a child process and learns where it serves by polling the log that its
 * output goes to. start launches it and waits until both ports and the caFile path have been read,
 * the child has exited, or the time is up. A failure after the launch puts the whole log into why
 * and goes through stop.
 */
#include "tests/app/integration/GameServerProgram.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/app/integration/XWindow.h"

namespace windowtest {

GameServerProgram::~GameServerProgram() {
    stop();
}

bool GameServerProgram::start(const std::filesystem::path& program, const std::vector<std::string>& args,
                              const std::filesystem::path& log, double seconds, std::string& why) {
    if (!std::filesystem::exists(program)) {
        why = program.string() + " is not built (the gameserver target)";
        return false;
    }
    std::vector<std::string> argv = {program.string(), "--port", "0", "--promo-port", "0"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid = startLogged(argv, {}, log);
    if (pid == 0) {
        why = "cannot fork";
        return false;
    }
    // It prints "port N", "promoPort N" and "caFile PATH" once it serves.
    const bool said = waitFor(
        [&] {
            std::ifstream in(log);
            std::string line;
            while (std::getline(in, line)) {
                // rfind with position 0 matches only at the line's start, so a "promoPort 4012"
                // line does not count as "port "; "port 4012" gives 4012 from offset 5.
                if (line.rfind("port ", 0) == 0) port = std::atoi(line.c_str() + 5);
                if (line.rfind("promoPort ", 0) == 0) promoPort = std::atoi(line.c_str() + 10);
                if (line.rfind("caFile ", 0) == 0) caFile = line.substr(7);
            }
            int status = 0;
            // WNOHANG keeps the poll from blocking. An exited child is reaped here, so its pid
            // must be forgotten; returning true ends the wait early, and the pid check below tells
            // this from success.
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return true;
            }
            return port > 0 && promoPort > 0 && !caFile.empty();
        },
        seconds);
    if (said && pid > 0) return true;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    why = (pid == 0 ? "the game server ended at once: " : "the game server never said where it serves: ") +
          text.str();
    stop();
    return false;
}

void GameServerProgram::stop() {
    endProcess(pid);
    pid = 0;
}

}  // namespace windowtest
