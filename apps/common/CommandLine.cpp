/*
 * Walks the arguments left to right with one cursor, `at`, which the loop and the value readers
 * share: readAll steps onto an option and hands it to the callback, and the callback steps onto
 * the value through text() or a reader built on it. Wrong arguments are thrown as Error from any
 * depth and become a message and an exit code in readAll alone. Files named through outputFile are
 * only collected on the way and are checked once the whole line has been accepted.
 */
#include "apps/common/CommandLine.h"

#include <charconv>
#include <cstdio>

#include "apps/common/OutputFile.h"

namespace Quorrel {

namespace {

// The number must fill the whole text: for "60x" the parse stops at the x, short of `end`, and the
// answer is false. from_chars also refuses leading spaces and a plus sign, and reports a number
// too large for long as an error.
bool wholeNumber(std::string_view text, long& out) {
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && stop == end && !text.empty();
}

}  // namespace

CommandLine::CommandLine(std::string program, std::string usage, int argc, char** argv)
    : program(std::move(program)), usage(std::move(usage)), count(argc), args(argv) {}

std::optional<int> CommandLine::readAll(const std::function<void(const std::string&)>& read,
                                        const std::function<void()>& finish) {
    try {
        // `at` starts on the program's name, so reading begins at index 1. With a count of 0 or 1
        // the loop is skipped but `finish` still runs, which is where missing options are caught.
        while (at + 1 < count) {
            current = args[++at];
            // Help returns before `finish`, so it works without the required options. A "--help"
            // standing where a value is due is taken by text() and does not get here.
            if (current == "--help" || current == "-h") {
                std::fputs(usage.c_str(), stdout);
                return 0;
            }
            read(current);
        }
        if (finish) finish();
    } catch (const Error& e) {
        return refuse(e);
    }
    for (const auto& [option, file] : outputs)
        if (const auto why = whyUnwritable(file)) return fail(option + " " + file.string() + ": " + *why);
    return std::nullopt;
}

std::string CommandLine::text(std::string_view expected) {
    // Whatever comes next is the value, even if it starts with a dash.
    if (at + 1 >= count) throw Error(current + " needs a value: " + std::string(expected));
    return args[++at];
}

std::filesystem::path CommandLine::outputFile(std::string_view expected) {
    const std::string v = text(expected);
    if (v.empty()) wrong(v, expected);
    // `current` still holds the option, since text() moves only the cursor; it names the file's
    // option in a later message.
    outputs.emplace_back(current, v);
    return v;
}

long CommandLine::integer(long min, long max) {
    const std::string expected =
        max == LONG_MAX ? "a whole number of at least " + std::to_string(min)
                        : "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    const std::string v = text(expected);
    long n = 0;
    if (!wholeNumber(v, n) || n < min || n > max) wrong(v, expected);
    return n;
}

std::pair<int, int> CommandLine::size(int min, int max) {
    const std::string expected = "WIDTHxHEIGHT in pixels, each from " + std::to_string(min) + " to " +
                                 std::to_string(max) + ", as 540x960";
    const std::string v = text(expected);
    const size_t x = v.find('x');
    long w = 0, h = 0;
    // The first x splits the text, so "540x960x2" leaves "960x2" for the height, which wholeNumber
    // refuses, as it does the empty half of "540x".
    if (x == std::string::npos || !wholeNumber(std::string_view(v).substr(0, x), w) ||
        !wholeNumber(std::string_view(v).substr(x + 1), h) || w < min || h < min || w > max || h > max)
        wrong(v, expected);
    return {static_cast<int>(w), static_cast<int>(h)};
}

std::string CommandLine::choice(std::initializer_list<std::string_view> allowed) {
    std::string expected = "one of ";
    for (const std::string_view a : allowed) {
        if (a != *allowed.begin()) expected += ", ";
        expected += a;
    }
    const std::string v = text(expected);
    for (const std::string_view a : allowed)
        if (v == a) return v;
    wrong(v, expected);
}

void CommandLine::unknown() const {
    if (current.starts_with('-')) throw Error("unknown option " + current);
    throw Error("unexpected argument " + current + " (every value follows its option)");
}

void CommandLine::wrong(std::string_view value, std::string_view expected) const {
    // An empty value would vanish from the message.
    const std::string shown = value.empty() ? "\"\"" : std::string(value);
    throw Error(current + " " + shown + ": expected " + std::string(expected));
}

int CommandLine::refuse(const Error& error) const {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.what(), usage.c_str());
    return 2;
}

int CommandLine::fail(std::string_view message) const {
    // A string_view need not end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "%s: %.*s\n", program.c_str(), static_cast<int>(message.size()), message.data());
    return 1;
}

}  // namespace Quorrel
