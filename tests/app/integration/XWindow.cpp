/*
 * Drives another program's X window from outside, through child processes. A launch forks the
 * program with its output in a log, then polls xdotool until a visible window of that process
 * turns up. The window id and pid kept from then on serve the later calls: clicks go through
 * xdotool, and pictures come back from ImageMagick's import as PPM bytes on a pipe, parsed into
 * RGBA. Clicking and capturing fail until a launch has found the window, and stopping clears both
 * values.
 */
#include "tests/app/integration/XWindow.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace windowtest {
namespace {

// The pointers refer into argv's own strings, so argv must outlive the result. The closing null
// marks the end of the list for the exec calls.
std::vector<char*> cArgs(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    for (const auto& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// A binary PPM ("P6") as ImageMagick writes it, 8 or 16 bits a sample, as RGBA.
std::optional<engine::CapturedImage> parsePpm(const std::string& data) {
    std::istringstream in(data);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic;
    // Header numbers may be preceded by white space and by comment lines starting with '#'; both
    // are skipped before each number.
    auto next = [&in](int& v) {
        while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
        in >> v;
    };
    next(w);
    next(h);
    next(max);
    if (magic != "P6" || w <= 0 || h <= 0 || max <= 0 || max > 65535 || !in) return std::nullopt;
    in.get();  // the one white space before the samples
    const size_t bytes = max > 255 ? 2 : 1;
    const size_t start = static_cast<size_t>(in.tellg());
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    // A cut-off picture is refused here, which keeps the sample reads below inside data.
    if (data.size() < start + pixels * 3 * bytes) return std::nullopt;
    engine::CapturedImage image{.width = w, .height = h};
    image.rgba.resize(pixels * 4);
    for (size_t p = 0; p < pixels; ++p) {
        for (size_t c = 0; c < 3; ++c) {
            const size_t at = start + (p * 3 + c) * bytes;
            // Two-byte samples come high byte first and are scaled to 0..255: with max 65535, the
            // bytes 128 and 0 make 32768, and 32768 * 255 / 65535 gives 127.
            int v = static_cast<unsigned char>(data[at]);
            if (bytes == 2)
                v = (v * 256 + static_cast<unsigned char>(data[at + 1])) * 255 / max;
            else if (max != 255)
                v = v * 255 / max;
            image.rgba[p * 4 + c] = static_cast<uint8_t>(v);
        }
        image.rgba[p * 4 + 3] = 255;
    }
    return image;
}

}  // namespace

// Compares each pixel with the first one; a summed RGB difference of up to 30 counts as the same
// colour. At 540x960, 518400 pixels, fewer than 492480 may match, so at least 25921 must stand
// out. An empty image counts as blank.
bool nonBlank(const engine::CapturedImage& image) {
    const size_t pixels = image.rgba.size() / 4;
    if (pixels == 0) return false;
    size_t same = 0;
    for (size_t p = 0; p < pixels; ++p) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d += std::abs(image.rgba[p * 4 + c] - image.rgba[c]);
        same += d <= 30;
    }
    return same < pixels * 95 / 100;
}

// Takes the extremes of the projected corners, so neither their order nor the direction of the y
// axis matters. Fractions are dropped: x from 10.6 to 20.4 gives x 10 and width 9.
engine::testing::PixelBox screenBox(const engine::Node& n) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& c : n.worldCorners()) {
        const engine::Vec2 p = engine::Canvas::worldToScreen(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// Resolves the running binary through /proc, so the result does not depend on the working
// directory.
std::filesystem::path besideThisProgram(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool waitFor(const std::function<bool()>& pred, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (pred()) return true;
        sleepFor(0.25);
    }
    // One last try after the deadline, so pred runs at least once even with zero seconds, and
    // whatever it stored belongs to the returned answer.
    return pred();
}

// Returns what the tool wrote to standard output, or nothing if it could not start, was killed or
// exited with a code other than 0. Its error output is dropped.
std::optional<std::string> runTool(const std::vector<std::string>& argv) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::dup2(fds[1], 1);
        const int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) ::dup2(devnull, 2);
        ::close(fds[0]);
        ::close(fds[1]);
        auto args = cArgs(argv);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    // The output is drained before waitpid: a 540x960 picture is over 1.5 MB, more than a pipe
    // holds by default, so a child still writing would never exit. The read ends only because the
    // parent has closed its own write end.
    std::string out;
    char buf[65536];
    ssize_t n = 0;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

// Returns 0 only when the fork fails. A program that cannot be executed still yields a pid, and
// its child ends with code 127, which the caller notices by polling. No PATH search is made, so
// argv[0] must be a path.
pid_t startLogged(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::filesystem::path& log) {
    const pid_t child = ::fork();
    if (child < 0) return 0;
    if (child == 0) {
        // A test that dies leaves nothing of its own running on the shared machine.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        // putenv keeps the pointer itself; the strings stay alive in the child's copy of memory
        // until execv.
        for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
        auto args = cArgs(argv);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    return child;
}

void endProcess(pid_t pid) {
    // To kill, 0 or a negative pid would mean a whole group of processes.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        // 0 means still running; the pid or an error both mean there is nothing left to wait for.
        // Fifty rounds of 0.1 s give about five seconds before the hard kill.
        if (::waitpid(pid, nullptr, WNOHANG) != 0) return;
        sleepFor(0.1);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

XWindow::~XWindow() {
    stop();
}

bool XWindow::toolsPresent(std::string& why) {
    for (const char* tool : {"xdotool", "import"}) {
        const std::vector<std::string> probe = tool == std::string("xdotool")
                                                   ? std::vector<std::string>{"xdotool", "version"}
                                                   : std::vector<std::string>{"import", "-version"};
        if (!runTool(probe)) {
            why = std::string(tool) + " cannot run (install the Debian packages xdotool and imagemagick)";
            return false;
        }
    }
    return true;
}

// On a timeout the pid is kept, so stop can still end the program.
bool XWindow::launch(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::filesystem::path& log, double seconds, std::string& why) {
    pid = startLogged(argv, env, log);
    if (pid == 0) {
        why = "cannot fork";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!running()) {
            why = "the program ended before its window showed (see " + log.string() + ")";
            return false;
        }
        // SDL names the window's process; the first line is the one top-level window.
        if (auto found = runTool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)})) {
            const std::string first = found->substr(0, found->find('\n'));
            if (!first.empty()) {
                window = first;
                return true;
            }
        }
        sleepFor(0.2);
    }
    why = "no window showed within " + std::to_string(static_cast<int>(seconds)) + " s";
    return false;
}

bool XWindow::launchGame(const std::filesystem::path& data, const std::filesystem::path& settings, int width,
                         int height, const std::filesystem::path& log, std::string& why) {
    return launch({besideThisProgram("quorrel").string(), "--data", data.string(), "--settings",
                   settings.string(), "--window", std::to_string(width) + "x" + std::to_string(height)},
                  // The X libraries keep allocations to the end; leaks are the unit tests' job.
                  // The game chooses its renderer itself: on Xvfb's rasteriser on the processor,
                  // the software one, whose picture is the X framebuffer that import reads.
                  {"ASAN_OPTIONS=detect_leaks=0", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, log, 30,
                  why);
}

// Coordinates are relative to the window. True means that xdotool succeeded, not that the program
// reacted to the click.
bool XWindow::click(int x, int y) {
    if (window.empty()) return false;
    return runTool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "sleep",
                    "0.15", "mousedown", "1", "sleep", "0.15", "mouseup", "1"})
        .has_value();
}

std::optional<engine::CapturedImage> XWindow::capture() const {
    if (window.empty()) return std::nullopt;
    const auto ppm = runTool({"import", "-window", window, "ppm:-"});
    if (!ppm) return std::nullopt;
    return parsePpm(*ppm);
}

bool XWindow::running() {
    if (pid <= 0) return false;
    int status = 0;
    // This also reaps the ended child; pid is zeroed because the system may give that number to
    // another process.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = 0;
        return false;
    }
    return true;
}

void XWindow::stop() {
    if (running()) endProcess(pid);
    pid = 0;
    window.clear();
}

}  // namespace windowtest
