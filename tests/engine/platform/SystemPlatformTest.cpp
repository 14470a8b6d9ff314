#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Settings.h"
#include "engine/platform/HeadlessPlatform.h"

using namespace engine;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name(name) {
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
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* name;
    std::optional<std::string> saved;
};

}  // namespace

TEST(SystemPlatform, WithoutAFolderTheDataFolderIsNamedByTheAppSetting) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "system-platform-test";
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
        const EnvVar xdg("XDG_DATA_HOME", c.xdg.c_str());
        const EnvVar home("HOME", (root / "home").string().c_str());
        SystemPlatform platform;
        EXPECT_EQ(platform.dataFolder(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    SystemPlatform given(root / "given");
    EXPECT_EQ(given.dataFolder(), root / "given") << "a folder given is kept";
    Settings::remove("app.name");
    std::filesystem::remove_all(root);
}
