#pragma once

#include <climits>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorrel {

/// A program's arguments, read one option at a time with its value checked on the way, so a
/// wrong one is refused by name with what was expected in its place.
class CommandLine {
  public:
    /// An argument that is wrong; the message names it and says what was expected.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    /// `program` leads every message; `usage` is the text shown for help and after a refusal.
    CommandLine(std::string program, std::string usage, int argc, char** argv);

    /// Hands each option to `read`, which takes its values through the calls below, then runs
    /// `finish` for what the line needs as a whole, then checks the files to write. The exit
    /// code when the program ends here (0 after help, 2 for a wrong argument, 1 for a file that
    /// cannot be written), nothing when it goes on.
    std::optional<int> readAll(const std::function<void(const std::string& option)>& read,
                               const std::function<void()>& finish = {});

    /// The option's value as it stands; `expected` describes it for the message when it is missing.
    std::string text(std::string_view expected);
    /// The option's value as a file the program writes at its end; refused when empty, and
    /// checked once the line is read, so a long run does not end in a failed write.
    std::filesystem::path outputFile(std::string_view expected);
    /// The option's value as a whole number in min..max.
    long integer(long min, long max = LONG_MAX);
    /// The option's value as WIDTHxHEIGHT, each side in min..max pixels.
    std::pair<int, int> size(int min, int max);
    /// The option's value, which must be one of `allowed` as spelled there.
    std::string choice(std::initializer_list<std::string_view> allowed);
    /// Refuses the option being read as one this program does not know.
    [[noreturn]] void unknown() const;

    /// Says on standard error why the line was refused, then the usage; the exit code to return.
    int refuse(const Error& error) const;
    /// Says on standard error what went wrong outside the arguments; the exit code to return.
    int fail(std::string_view message) const;

  private:
    [[noreturn]] void wrong(std::string_view value, std::string_view expected) const;

    std::string program;
    std::string usage;
    int count;
    char** args;
    int at = 0;
    std::string current;
    std::vector<std::pair<std::string, std::filesystem::path>> outputs;  // option, file
};

}  // namespace Quorrel
