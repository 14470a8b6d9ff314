// Prints a saved record file as indented JSON, deciphered with the storage key of the settings;
// with --set, changes top-level fields of the record first.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/savetool/RecordEdit.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Files.h"
#include "foundation/data/StorageHelp.h"

namespace {

// Writes to stderr, which keeps stdout for the JSON, and returns 1 so that main can end with
// `return fail(...)`.
int fail(const std::string& message) {
    std::fprintf(stderr, "savetool: %s\n", message.c_str());
    return 1;
}

}  // namespace

// Arguments are taken off the front in a fixed order: one --settings pair, then the --set pairs,
// then a help flag or the single file. With --set A=1 --settings F X.dat, three arguments are left
// after the --set loop, so the usage is printed and the code is 2.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::filesystem::path settings = std::filesystem::path(QUORREL_RESOURCES_DIR) / "Settings" / "build.json";
    bool settingsGiven = false;
    if (args.size() >= 2 && args[0] == "--settings") {
        settings = args[1];
        settingsGiven = true;
        args.erase(args.begin(), args.begin() + 2);
    }
    std::vector<std::pair<std::string, std::string>> sets;
    while (args.size() >= 2 && args[0] == "--set") {
        // Splits at the first '=', so the value may hold more of them: Id="a=b" gives the name Id
        // and the value "a=b". An empty name is refused.
        const size_t eq = args[1].find('=');
        if (eq == std::string::npos || eq == 0) return fail("--set wants NAME=VALUE, not " + args[1]);
        sets.emplace_back(args[1].substr(0, eq), args[1].substr(eq + 1));
        args.erase(args.begin(), args.begin() + 2);
    }
    constexpr const char* kUsage =
        "usage: savetool [--settings FILE] [--set NAME=VALUE ...] FILE.dat\n"
        "  VALUE is JSON: --set Cash=250 --set IsRemoveAd=true --set 'Id=\"abc\"'\n";
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() != 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Merged before a record is touched, because deciphering needs the storage key from these
    // settings. An unreadable default file ends with 1, one named on the command line with 2.
    if (!engine::Settings::mergeFile(settings)) {
        if (!settingsGiven) return fail("cannot read the settings file " + settings.string());
        // A wrong argument, as the other programs refuse it.
        std::fprintf(stderr, "savetool: --settings %s: expected a readable JSON object of settings\n%s",
                     settings.c_str(), kUsage);
        return 2;
    }
    // The edit runs before the read below, so what gets printed is the changed file as it stands
    // on disk.
    if (!sets.empty()) {
        // The records' own traces are for the game's log, not this tool's output.
        engine::Log::setEnabled(false);
        try {
            Quorrel::RecordEdit::Set(args[0], sets);
        } catch (const std::exception& e) {
            return fail(e.what());
        }
    }
    const auto text = engine::Files::read(args[0]);
    if (!text) return fail(args[0] + ": cannot read the file");
    try {
        // dump sits inside the try as well, since it throws on a string that is not valid UTF-8.
        const auto json = Vastrel::Data::StorageHelp::Decode(*text);
        std::printf("%s\n", json.dump(2).c_str());
    } catch (const std::exception& e) {
        return fail(args[0] + ": " + e.what());
    }
    return 0;
}
