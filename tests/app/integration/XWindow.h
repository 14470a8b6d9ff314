#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/testing/ImageCompare.h"

namespace engine {
class Node;
}

namespace windowtest {

/// A program of ours in a window of the X display named by DISPLAY, driven from outside the
/// way a person would: real pointer events through xdotool, pictures of the window through
/// ImageMagick's import. Stops the program when it goes.
class XWindow {
  public:
    XWindow() = default;
    XWindow(const XWindow&) = delete;
    XWindow& operator=(const XWindow&) = delete;
    ~XWindow();

    /// True when the outside tools are installed; otherwise `why` names what is missing.
    static bool toolsPresent(std::string& why);

    /// Starts `argv` with `env` added to this process's environment, its output going to `log`,
    /// and waits up to `seconds` for its window to be mapped. False (with `why`) when the program
    /// ends first or no window shows.
    bool launch(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                const std::filesystem::path& log, double seconds, std::string& why);
    /// Launches the game program built beside this test on `data` with `settings`, in a
    /// window of `width` x `height`, as `launch` does.
    bool launchGame(const std::filesystem::path& data, const std::filesystem::path& settings, int width,
                    int height, const std::filesystem::path& log, std::string& why);
    /// Moves the pointer to (x, y) in window pixels and clicks the left button, press and
    /// release apart, as a hand would.
    bool click(int x, int y);
    /// What the window shows now.
    std::optional<engine::CapturedImage> capture() const;
    /// True while the program runs.
    bool running();
    /// Asks the program to end (SIGTERM), and kills it when it does not within a few seconds.
    void stop();

  private:
    pid_t pid = 0;
    std::string window;  // the X window id, as xdotool prints it
};

/// Starts `argv` (no shell) with `env` added to this process's environment and its output
/// going to `log`; it is killed when this process dies. The child's id, or 0 when no fork.
pid_t startLogged(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                  const std::filesystem::path& log);
/// Asks `pid` to end (SIGTERM), kills it when it does not within a few seconds, and reaps it.
void endProcess(pid_t pid);

/// Runs a tool (no shell) and returns its standard output, or nothing when it could not run
/// or exited with an error.
std::optional<std::string> runTool(const std::vector<std::string>& argv);

/// A picture with something drawn on it: no one colour covers nearly all of it.
bool nonBlank(const engine::CapturedImage& image);
/// Where the node's rect lies on the screen, in pixels.
engine::testing::PixelBox screenBox(const engine::Node& n);
/// A program built beside this test program, in the same build folder.
std::filesystem::path besideThisProgram(const std::string& name);

void sleepFor(double seconds);
/// Checks `pred` every quarter second until it holds or `seconds` have passed; its last answer.
bool waitFor(const std::function<bool()>& pred, double seconds);

}  // namespace windowtest
