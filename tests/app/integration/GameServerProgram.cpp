#include "tests/app/integration/GameServerProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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
    pid = ::fork();
    if (pid < 0) {
        pid = 0;
        why = "cannot fork";
        return false;
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        std::vector<char*> c;
        for (auto& a : argv) c.push_back(a.data());
        c.push_back(nullptr);
        ::execv(c[0], c.data());
        ::_exit(127);
    }
    // It prints "port N", "promoPort N" and "caFile PATH" once it serves.
    const bool said = waitFor(
        [&] {
            std::ifstream in(log);
            std::string line;
            while (std::getline(in, line)) {
                if (line.rfind("port ", 0) == 0) port = std::atoi(line.c_str() + 5);
                if (line.rfind("promoPort ", 0) == 0) promoPort = std::atoi(line.c_str() + 10);
                if (line.rfind("caFile ", 0) == 0) caFile = line.substr(7);
            }
            int status = 0;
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
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
            return;
        }
        sleepFor(0.1);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
}

}  // namespace windowtest
