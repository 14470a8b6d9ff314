/*
 * Runs the system platform against the real environment, file system and child processes. The
 * first test steers the choice of data folder through environment variables and the application
 * name, then checks that an explicit folder wins. The second replaces the link opener with a small
 * shell script, waits for the file it writes, and asks the kernel whether a child process remains.
 * Both work in a temporary folder named after the process id and remove it at the end.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Settings.h"
#include "engine/platform/HeadlessPlatform.h"

using namespace engine;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
  public:
    // A null value unsets the variable for the scope, while an empty string sets it to empty.
    EnvVar(const char* name, const char* value) : name(name) {
        // The old value is copied, because the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv(name)) saved = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (saved)
            ::setenv(name, saved->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A copy would restore the variable a second time, at the end of its own scope.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    // Kept as a bare pointer, so the name must outlive the object; the string literals used here
    // do.
    const char* name;
    std::optional<std::string> saved;
};

}  // namespace

TEST(SystemPlatform, WithoutAFolderTheDataFolderIsNamedByTheAppSetting) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("system-platform-test-" + std::to_string(::getpid()));
    struct Case {
        const char* label;
        std::string xdg;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", (root / "xdg").string(), root / "xdg" / "probe"},
        {"XDG_DATA_HOME empty", "", root / "home" / ".local" / "share" / "probe"},
    };
    Settings::set("app.name", "probe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Made anew in each round and before the platform, which therefore sees this case's
        // values; both variables are restored when the round ends.
        const EnvVar xdg("XDG_DATA_HOME", c.xdg.c_str());
        const EnvVar home("HOME", (root / "home").string().c_str());
        SystemPlatform platform;
        EXPECT_EQ(platform.dataFolder(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    SystemPlatform given(root / "given");
    EXPECT_EQ(given.dataFolder(), root / "given") << "a folder given is kept";
    // Settings outlive the test, so the name is taken out again for the tests that follow.
    Settings::remove("app.name");
    std::filesystem::remove_all(root);
}

TEST(SystemPlatform, OpeningALinkLeavesNoChildBehindAndSaysWhenNoProgramOpensIt) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("system-platform-opener-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const auto opener = root / "opener";
    {
        // The inner block closes the script before it is run: its text is flushed by then, and
        // Linux refuses to execute a file still open for writing.
        std::ofstream script(opener);
        // Written aside and renamed, so the test never reads the file between its creation
        // and the line.
        script << "#!/bin/sh\necho \"$1\" > '" << (root / "opened.part").string() << "' && mv '"
               << (root / "opened.part").string() << "' '" << (root / "opened").string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    SystemPlatform platform(root / "data");

    platform.setUrlOpener(opener.string());
    EXPECT_TRUE(platform.openUrl("mailto:a@b.c?subject=x y"));
    // The opener runs on its own, so its result is polled for, up to 200 times 10 ms, about two
    // seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(root / "opened"); ++i) ::usleep(10000);
    std::ifstream opened(root / "opened");
    std::string line;
    std::getline(opened, line);
    EXPECT_EQ(line, "mailto:a@b.c?subject=x y") << "the link reaches the opener as one argument";
    // A result of -1 with ECHILD means the process has no children at all; 0 would mean one is
    // still running, and a process id one that had ended unreaped.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child is left to reap";
    EXPECT_EQ(errno, ECHILD);

    platform.setUrlOpener((root / "no-such-opener").string());
    EXPECT_FALSE(platform.openUrl("mailto:a@b.c"));
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    std::filesystem::remove_all(root);
}
