#include "engine/testing/VirtualDisplay.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace engine::testing {
namespace {

pid_t g_server = 0;

void stopServer() {
    if (g_server <= 0) return;
    ::kill(g_server, SIGTERM);
    ::waitpid(g_server, nullptr, 0);
    g_server = 0;
}

// SDL loads the X and GL libraries itself and unloads them when video stops; keeping them loaded
// lets the leak checker name them (their lifetime caches are suppressed in tests/lsan.supp).
void pinXLibraries() {
    for (const char* lib : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2",
                            "libXss.so.1", "libXfixes.so.3", "libXrender.so.1", "libxkbcommon.so.0",
                            "libGL.so.1", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        ::dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

bool displayAnswers() {
    pinXLibraries();
    if (!std::getenv("DISPLAY")) return false;
    if (SDL_VideoInit("x11") != 0) return false;
    SDL_VideoQuit();
    return true;
}

// Starts Xvfb, which picks a free display number and writes it to the pipe. Without -noreset the
// server resets as its last client leaves, and the next connection can fail in that moment.
bool startServer(std::string& why) {
    int fds[2];
    if (::pipe(fds) != 0) {
        why = "cannot make a pipe for Xvfb";
        return false;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        why = "cannot fork to start Xvfb";
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
        char buf[16];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        why =
            "no X server: DISPLAY is unset or unreachable and Xvfb did not start (install xvfb, or run under "
            "xvfb-run)";
        return false;
    }
    g_server = pid;
    std::atexit(stopServer);
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace

bool VirtualDisplay::ensure(std::string& why) {
    static int state = 0;  // 0 unknown, 1 ready, -1 unavailable
    static std::string reason;
    if (state == 0) {
        state = displayAnswers() || (startServer(reason) && displayAnswers()) ? 1 : -1;
        if (state < 0 && reason.empty())
            reason = "an X server started but SDL cannot use it: " + std::string(SDL_GetError());
    }
    // Windows of the tests go to this X display, never to a fallback driver that shows nothing.
    if (state > 0) ::setenv("SDL_VIDEODRIVER", "x11", 0);
    why = reason;
    return state > 0;
}

}  // namespace engine::testing
