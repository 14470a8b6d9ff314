// The development tools' command-line entries: each runs one tool operation on the shipped
// tables, headless, prints what the tool reports and exits non-zero with its error.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "apps/common/BuildSettings.h"
#include "apps/common/CommandLine.h"
#include "apps/devtools/DevToolCommands.h"
#include "apps/devtools/ProbeCommand.h"
#include "apps/devtools/TableTrials.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tools/GenCardOrder.h"
#include "tools/LGHelp.h"
#include "tools/LGRegularSeeds.h"
#include "tools/LevelGeneratorDC.h"
#include "tools/LevelGeneratorFixOrder.h"
#include "tools/LevelGeneratorRegular.h"
#include "tools/probes/ProbeCatalog.h"

namespace {

// The defaults quoted here are plain text and have to be changed together with the code: 31
// players and 500 rounds repeat NetLoadOptions, and 245 to 658 repeats the step1 call in
// levelgen().
const char* const kUsage =
    "usage: devtools COMMAND [OPTIONS]\n"
    "  autoplay --level N [--target 5|6] [--rule D]\n"
    "                 plays level N with the solver at the tray fills 5 and 6 (or the one given),\n"
    "                 with the stack rule at difficulty D (off without it), and prints the trial line\n"
    "  probe [CLASS.ENTRY [ARGS]...] [--settings FILE]\n"
    "                 runs one developer probe entry in a headless game and prints its log lines;\n"
    "                 without an entry lists every entry with the arguments it takes. The server\n"
    "                 probes are refused unless the game server (the settings in FILE) is a\n"
    "                 loopback one\n"
    "  netload [--players N] [--pairs M] [--settings FILE]\n"
    "                 the probe GameNetworkTest.TestBase: N made-up players (31) join the Vud Udad\n"
    "                 rooms of the game server, then M rounds (500) of a score post and a read.\n"
    "                 Refused unless the server (the settings in FILE) is a loopback one\n"
    "  coffee-report  writes the collect tiles of every level's second stage to coffeeAndCake.txt\n"
    "                 in the working folder\n"
    "  verifyseed     re-types the sample stage with the seed check's seed as level 1 and plays it\n"
    "  analysis --level N\n"
    "                 prints the tile statistics of both stages of level N\n"
    "  cardorder [--begin B] [--end E] [--data DIR]\n"
    "                 writes the order of the cards of groups B to E (102 to 106) to\n"
    "                 DIR/GenCardOrder.csv (DIR: the working folder)\n"
    "  levelgen step1|step2|step3|regular1|allseed|tolevel2|dccontent|dcseed|fixorder|fixalldc|trial\n"
    "                 [--from A --to B] [--jobs N] [--seed S] [--data DIR]\n"
    "                 runs a level generator on the shipped tables, writing\n"
    "                 to DIR/Scripts/AI/LG_Data (or the setting tools.dataFolder); levels A to B\n"
    "                 (step1: 245 to 658, regular1: 10032 to 10658, allseed and tolevel2: 6 to 10,\n"
    "                 step3: all), N measuring threads (all cores) and the\n"
    "                 run seed S (drawn and printed when absent)\n";

// A new command needs more than a name here: main's option checks, its two error texts and its
// dispatch list the commands too. The dispatch ends in a plain else that runs Analysis, so a name
// added only here would end up there.
bool known(const std::string& command) {
    return command == "autoplay" || command == "analysis" || command == "verifyseed" ||
           command == "coffee-report" || command == "netload" || command == "cardorder" ||
           command == "levelgen" || command == "probe";
}

// Checked while the line is read, so levelgen() can rely on the pass being one of these. Its chain
// ends in a plain else for step3, which is where a pass added only to this set would land.
const std::set<std::string> kPasses = {"step1",     "step2",  "step3",    "regular1", "allseed", "tolevel2",
                                       "dccontent", "dcseed", "fixorder", "fixalldc", "trial"};

struct LevelgenOptions {
    std::string pass;
    // Left unset when not given, because the default range differs from pass to pass.
    std::optional<int> from, to;
    // hardware_concurrency may return 0 when the number of cores is not known; at least one job is
    // kept.
    int jobs = std::max(1, int(std::thread::hardware_concurrency()));
    // Optional rather than 0 for "absent", as 0 is a seed the user may ask for. The option accepts
    // 0 to 4294967295, the full range of uint32_t.
    std::optional<uint32_t> seed;
};

// Runs one pass and returns 0; errors leave as exceptions for main to report. A drawn seed is
// printed before the work starts, so the same run can be repeated with `--seed` even if this one
// is cut short.
int levelgen(const LevelgenOptions& gen) {
    uint32_t seed = gen.seed ? *gen.seed : std::random_device{}();
    if (!gen.seed) std::cout << "levelgen seed: " << seed << "\n";
    // Constructing this loads the tables on the current thread, so a bad table folder throws
    // before a generator starts. `run` keeps a pointer to it, so it must outlive the run.
    const Quorrel::TableTrials trials(std::filesystem::path(QUORREL_RESOURCES_DIR) / "Table" / "0");
    Quorrel::GeneratorRun run{&trials, gen.jobs, seed, int(engine::Settings::getInt("tools.maxSweeps", 10))};
    run.maxRepeats = int(engine::Settings::getInt("tools.maxRepeats", 30));
    // Progress goes to standard error, which keeps it out of the texts that fixorder and trial
    // print on standard output.
    run.onProgress = [](const std::string& progress) { std::cerr << "levelgen " << progress << "\n"; };
    // A bound of -1 tells a pass that none was given; it cannot clash with a real one, as `--from`
    // and `--to` accept nothing below 1. step1, fixorder and fixalldc fill in their bounds here
    // instead. For fixorder the upper bound falls back to the lower: `--from 5` alone prints level
    // 5, `--to 3` alone prints 1 to 3, and neither prints level 1. tolevel2 takes no run at all,
    // so the seed and the jobs do not affect it.
    if (gen.pass == "step1")
        Quorrel::LevelGeneratorRegular::GeneratorRegularStep1(run, gen.from.value_or(245),
                                                              gen.to.value_or(658));
    else if (gen.pass == "regular1")
        Quorrel::LGRegular1::ToLevels(run, gen.from.value_or(-1), gen.to.value_or(-1));
    else if (gen.pass == "allseed")
        Quorrel::LGRegular2AllSeed::GeneratorAllSeed(run, gen.from.value_or(-1), gen.to.value_or(-1));
    else if (gen.pass == "tolevel2")
        Quorrel::LGRegularToLevel2::ToLevels(gen.from.value_or(-1), gen.to.value_or(-1));
    else if (gen.pass == "dccontent")
        Quorrel::LevelGeneratorDC::GenerateDCContent(run, gen.from.value_or(-1), gen.to.value_or(-1));
    else if (gen.pass == "dcseed")
        Quorrel::LevelGeneratorDC::GeneratorDCSeed(run, gen.from.value_or(-1), gen.to.value_or(-1));
    else if (gen.pass == "fixorder")
        // A headless run installs nothing that outlives it: the normalised texts are printed.
        for (int id = gen.from.value_or(1); id <= gen.to.value_or(gen.from.value_or(1)); ++id)
            std::cout << id << "\t" << Quorrel::LevelGeneratorFixOrder::FixOrder2(trials.Stage1(id)) << "\n";
    else if (gen.pass == "fixalldc") {
        // All first stages are built before the fix begins, so a level without a row throws before
        // FixAllDCLevels is called. The upper bound is 27 unless given, so a `--from` above that
        // needs a `--to` as well, or the list stays empty.
        std::vector<std::pair<int, Quorrel::LevelStep>> levels;
        for (int id = gen.from.value_or(1); id <= gen.to.value_or(27); ++id)
            levels.emplace_back(id, trials.Stage1(id));
        Quorrel::LevelGeneratorFixOrder::FixAllDCLevels(levels);
    } else if (gen.pass == "trial") {
        for (const auto& line : Quorrel::LevelGeneratorTest::Test(run)) std::cout << line << "\n";
    } else if (gen.pass == "step2")
        Quorrel::LevelGeneratorRegular2::GeneratorRegularStep2(run);
    else
        Quorrel::LevelGeneratorRegular3::GeneratorRegularStep3(run, gen.from.value_or(-1),
                                                               gen.to.value_or(-1));
    // Reached by every pass that does not throw, so this line also marks a completed run.
    std::cout << "levelgen " << gen.pass << ": " << Quorrel::LGHelp::Folder().string() << "\n";
    return 0;
}

struct NetLoadOptions {
    int players = 31;
    int pairs = 500;
    // Holds the file of `--settings` for the probe command too; for the other commands it stays
    // empty and only the build's settings are read.
    std::string settings;
};

// Real time, not frames: the run is bounded on the clock so a stalled server ends it.
constexpr double kNetLoadSeconds = 600;

struct ProbeOptions {
    // Empty means that no entry was named, and the probe command then lists the entries.
    std::string name;
    std::vector<std::string> args;
};

}  // namespace

int main(int argc, char** argv) {
    // Without a command this is empty, which known() refuses once the line has been read.
    const std::string command = argc > 1 ? argv[1] : "";
    // Handled here because the CommandLine below starts at the command, treats it as the program's
    // name and skips it, so readAll would not see a help flag in this place.
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    // The command's own options are read past its name.
    Quorrel::CommandLine line("devtools " + command, kUsage, argc - 1, argv + 1);
    Quorrel::DevToolCommands::Options options;
    Quorrel::GenCardOrder cards;
    LevelgenOptions gen;
    NetLoadOptions load;
    ProbeOptions probe;
    // The first callback sorts each argument by the command it belongs to, so an option of another
    // command falls through to unknown(). The second checks what can be judged only when the whole
    // line is known.
    const auto exit = line.readAll(
        [&](const std::string& arg) {
            // Checked before the option is looked at, so in `devtools bogus --level 3` the command
            // is refused and not `--level`.
            if (!known(command))
                throw Quorrel::CommandLine::Error(
                    "the command must be autoplay, verifyseed, analysis, coffee-report, netload, probe, "
                    "cardorder or levelgen");
            // A probe's arguments are bare words: the first is the entry's name and the rest are
            // passed on in order. Only a double dash marks an unknown option, so a negative number
            // such as -5 can be an argument.
            if (command == "probe" && arg != "--settings") {
                if (arg.starts_with("--")) line.unknown();
                if (probe.name.empty())
                    probe.name = arg;
                else
                    probe.args.push_back(arg);
            } else if (command == "levelgen" && gen.pass.empty()) {
                // The pass has to come directly after the command: in `levelgen --from 3 step1`
                // the word "--from" is taken for the pass and refused. Once the pass is set, later
                // arguments go on to the options below.
                if (!kPasses.contains(arg))
                    throw Quorrel::CommandLine::Error("levelgen has no pass \"" + arg + "\"");
                gen.pass = arg;
            } else if (arg == "--from" && command == "levelgen")
                gen.from = int(line.integer(1, 99999));
            else if (arg == "--to" && command == "levelgen")
                gen.to = int(line.integer(1, 99999));
            else if (arg == "--jobs" && command == "levelgen")
                gen.jobs = int(line.integer(1, 1024));
            else if (arg == "--seed" && command == "levelgen")
                gen.seed = uint32_t(line.integer(0, 4294967295L));
            else if (arg == "--data" && (command == "cardorder" || command == "levelgen"))
                Quorrel::LGHelp::SetDataPath(line.text("a folder"));
            else if (arg == "--begin" && command == "cardorder")
                cards.BeginCardGroupId = int(line.integer(0, 9999999));
            else if (arg == "--end" && command == "cardorder")
                cards.EndCardGroupId = int(line.integer(0, 9999999));
            else if (arg == "--players" && command == "netload")
                load.players = int(line.integer(1, 10000));
            else if (arg == "--pairs" && command == "netload")
                load.pairs = int(line.integer(0, 100000));
            else if (arg == "--settings" && (command == "netload" || command == "probe"))
                load.settings = line.text("a JSON file of settings");
            else if (arg == "--level" && (command == "autoplay" || command == "analysis"))
                options.level = int(line.integer(1, 99999));
            else if (arg == "--target" && command == "autoplay")
                options.target = std::stoi(line.choice({"5", "6"}));
            else if (arg == "--rule" && command == "autoplay")
                options.rule = Quorrel::DevToolCommands::Difficulty(line.text("a difficulty from 0 to 1"));
            else
                line.unknown();
        },
        [&] {
            // Repeated from above for a line with no arguments after the command, where the first
            // callback does not run.
            if (!known(command))
                throw Quorrel::CommandLine::Error(
                    "the command must be autoplay, verifyseed, analysis, coffee-report, netload, probe, "
                    "cardorder or levelgen");
            // An unknown entry or unfitting arguments are refused here, before any settings are
            // read or a game is started. The error is thrown anew as CommandLine::Error because
            // that is the type readAll turns into a refusal with the usage and code 2.
            if (!probe.name.empty()) {
                try {
                    Quorrel::ProbeCatalog::Check(Quorrel::ProbeCatalog::Find(probe.name), probe.args);
                } catch (const Quorrel::ProbeUsageError& e) {
                    throw Quorrel::CommandLine::Error(e.what());
                }
            }
            if (command == "levelgen" && gen.pass.empty())
                throw Quorrel::CommandLine::Error("levelgen needs a pass");
            // 0 can only mean that `--level` was not given, as the option accepts values from 1.
            if ((command == "autoplay" || command == "analysis") && options.level == 0)
                throw Quorrel::CommandLine::Error("--level is required");
        });
    // Also taken after help, where the code is 0.
    if (exit) return *exit;
    // Done for every command, and before the work begins: levelgen() reads its sweep and repeat
    // limits from these settings. A wrong argument has already ended the program by now, so it is
    // reported without touching the files.
    if (const auto settings = Quorrel::loadBuildSettings(line, load.settings)) return *settings;
    // The report goes to standard output; the game's own log lines would interleave with it.
    engine::Log::setStderr(false);
    // From here on a failure is an exception, which the handler below turns into one message and
    // code 1 without the usage, since the arguments themselves were accepted.
    try {
        if (command == "cardorder") {
            // Written only once the file is: a refused run leaves standard output empty.
            const std::filesystem::path written = cards.Gen();
            std::cout << "GenCardOrder path: " << written.string() << "\n";
            return 0;
        }
        // Returns before DevToolCommands is created, as levelgen() loads tables of its own through
        // TableTrials.
        if (command == "levelgen") return levelgen(gen);
        // The player and round counts are built into the entry itself, so its argument list is
        // empty. The probe command below passes no bound and so gets the entry's own.
        if (command == "netload")
            return Quorrel::ProbeCommand::Run(Quorrel::ProbeCatalog::TestBase(load.players, load.pairs), {},
                                              kNetLoadSeconds);
        if (command == "probe") {
            if (probe.name.empty()) {
                Quorrel::ProbeCommand::List();
                return 0;
            }
            return Quorrel::ProbeCommand::Run(Quorrel::ProbeCatalog::Find(probe.name), probe.args);
        }
        // Loads the tables, so it is created only for the four commands that use them; a table
        // error lands in the handler below.
        Quorrel::DevToolCommands tools;
        if (command == "autoplay")
            tools.Autoplay(options, std::cout);
        else if (command == "verifyseed")
            tools.VerifySeed(std::cout);
        else if (command == "coffee-report")
            tools.CoffeeReport(std::cout);
        else
            tools.Analysis(options, std::cout);
    } catch (const std::exception& e) {
        // std::cout shares stdout's buffer by default, so this pushes out what a tool printed
        // before it failed, ahead of the error message.
        std::fflush(stdout);
        return line.fail(e.what());
    }
    return 0;
}
