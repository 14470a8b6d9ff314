// The development tools' command-line entries: each runs one tool operation on the shipped
// tables, headless, prints what the tool reports and exits non-zero with its error.
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/BuildSettings.h"
#include "apps/common/CommandLine.h"
#include "apps/devtools/DevToolCommands.h"
#include "engine/core/Log.h"
#include "tools/GenCardOrder.h"
#include "tools/LGHelp.h"

namespace {

const char* const kUsage =
    "usage: devtools COMMAND [OPTIONS]\n"
    "  autoplay --level N [--target 5|6] [--rule D]\n"
    "                 plays level N with the solver at the tray fills 5 and 6 (or the one given),\n"
    "                 with the stack rule at difficulty D (off without it), and prints the trial line\n"
    "  verifyseed     re-types the sample stage with the seed check's seed as level 1 and plays it\n"
    "  analysis --level N\n"
    "                 prints the tile statistics of both stages of level N\n"
    "  cardorder [--begin B] [--end E] [--data DIR]\n"
    "                 writes the order of the cards of groups B to E (102 to 106) to\n"
    "                 DIR/GenCardOrder.csv (DIR: the working folder)\n";

bool known(const std::string& command) {
    return command == "autoplay" || command == "analysis" || command == "verifyseed" ||
           command == "cardorder";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // The command's own options are read past its name.
    Quorrel::CommandLine line("devtools " + command, kUsage, argc - 1, argv + 1);
    Quorrel::DevToolCommands::Options options;
    Quorrel::GenCardOrder cards;
    const auto exit = line.readAll(
        [&](const std::string& arg) {
            if (!known(command))
                throw Quorrel::CommandLine::Error(
                    "the command must be autoplay, verifyseed, analysis or cardorder");
            if (arg == "--begin" && command == "cardorder")
                cards.BeginCardGroupId = int(line.integer(0, 9999999));
            else if (arg == "--end" && command == "cardorder")
                cards.EndCardGroupId = int(line.integer(0, 9999999));
            else if (arg == "--data" && command == "cardorder")
                Quorrel::LGHelp::SetDataPath(line.text("a folder"));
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
            if (!known(command))
                throw Quorrel::CommandLine::Error(
                    "the command must be autoplay, verifyseed, analysis or cardorder");
            if ((command == "autoplay" || command == "analysis") && options.level == 0)
                throw Quorrel::CommandLine::Error("--level is required");
        });
    if (exit) return *exit;
    if (const auto settings = Quorrel::loadBuildSettings(line, "")) return *settings;
    // The report goes to standard output; the game's own log lines would interleave with it.
    engine::Log::setStderr(false);
    try {
        if (command == "cardorder") {
            std::cout << "GenCardOrder path: " << cards.Gen().string() << "\n";
            return 0;
        }
        Quorrel::DevToolCommands tools;
        if (command == "autoplay")
            tools.Autoplay(options, std::cout);
        else if (command == "verifyseed")
            tools.VerifySeed(std::cout);
        else
            tools.Analysis(options, std::cout);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        return line.fail(e.what());
    }
    return 0;
}
