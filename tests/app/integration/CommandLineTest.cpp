// The game's programs as a shell runs them: a wrong command line is refused by name before
// anything starts, help is not an error, and a screenshot that cannot be written fails the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

// Starts the built programs as child processes and judges them by what a shell would see: exit
// code, standard output and standard error. The tests go through the fixture's run(), which builds
// the argument and environment lists, sends the two streams to files under a temporary folder,
// waits for the child and hands back an Outcome. The expected codes separate the cases: 2 for a
// refused command line, 1 for a well-formed line whose run cannot go on or cannot finish its work,
// 0 for success. Tests that run a program several times share one folder, so what an earlier run
// left there is part of the next run's input.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// An exitCode of -1 stands for a program that was not run or did not exit by itself; since the
// tests expect 0, 1 or 2, it cannot pass as a result.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
    // Without a newline, find gives npos and substr returns the whole text, so a single
    // unterminated line and an empty output both work.
    std::string firstErrLine() const { return err.substr(0, err.find('\n')); }
};

// Copies the bytes unformatted, so white space and line ends survive; a file that cannot be opened
// reads as an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder and leaves
// none behind. Within a test the folder persists from one run() to the next.
class ProgramLine : public testing::Test {
  protected:
    // The process id keeps test processes running at the same moment out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("command-line-" + std::to_string(::getpid()));

    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }

    // Runs a program of the build folder with its output kept apart; its data stays in `root`.
    Outcome run(const std::string& program, const std::vector<std::string>& args) {
        // The programs are looked for beside the test's own executable, so the working directory
        // does not matter. The /proc link ties this to Linux.
        const fs::path path = fs::read_symlink("/proc/self/exe").parent_path() / program;
        // ADD_FAILURE marks the test failed but does not stop it, so a loop over several programs
        // still reports on the others.
        if (!fs::exists(path)) {
            ADD_FAILURE() << path << " is not built";
            return {};
        }
        // The inherited XDG_DATA_HOME is left out of the copy below: with two entries of one name,
        // which one the child reads would be uncertain, and it might write into the user's real
        // data folder.
        std::vector<std::string> env = {"XDG_DATA_HOME=" + (root / "xdg").string()};
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with("XDG_DATA_HOME=")) env.emplace_back(*e);
        // posix_spawn wants char* for historical reasons but does not change the strings, which is
        // why the casts are sound. The pointers borrow from path and args, so both must outlive
        // the call.
        std::vector<char*> argv = {const_cast<char*>(path.c_str())}, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // Pointers are taken only once env has stopped growing; a later reallocation would move
        // the strings and leave envp dangling.
        for (auto& e : env) envp.push_back(e.data());
        // Both lists are found by their terminating null pointer, as no count is passed.
        argv.push_back(nullptr);
        envp.push_back(nullptr);

        // Files rather than pipes: the child can write any amount without blocking while the
        // parent simply waits. O_TRUNC matters because run() reuses the same two files, and a
        // shorter output would otherwise keep the tail of the previous one.
        const fs::path out = root / "stdout", err = root / "stderr";
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        // posix_spawn returns the error number itself instead of setting errno, and takes the path
        // as given, without a PATH search.
        const int spawned = posix_spawn(&pid, path.c_str(), &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        Outcome r;
        int status = 0;
        // The short circuit keeps waitpid from being called without a child. The wait has no time
        // limit, so a program that never ends hangs the test here.
        if (spawned != 0 || ::waitpid(pid, &status, 0) != pid) {
            ADD_FAILURE() << "cannot run " << path;
            return r;
        }
        // WEXITSTATUS means something only after a normal exit; death by a signal, such as a
        // crash, becomes -1.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Read only after the wait, when the child has written everything.
        r.out = readAll(out);
        r.err = readAll(err);
        return r;
    }
};

// Each program's shortest headless line, for the cases that are about something else.
const std::map<std::string, std::vector<std::string>> kHeadless = {
    {"quorrel", {"--headless"}},
    {"boardplay", {"--level", "1", "--headless"}},
};

// `base` followed by `more`.
std::vector<std::string> with(std::vector<std::string> base, const std::vector<std::string>& more) {
    // base is a copy, so the shared lists passed in stay as they were for the next case.
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// firstLine is searched for as a substring, so a case may give only the part of the message it
// cares about.
struct Refusal {
    std::string program;
    std::vector<std::string> args;
    std::string firstLine;  // the start of the line on standard error
};

TEST_F(ProgramLine, WrongArgumentIsNamedWithWhatWasExpectedThenTheUsage) {
    // The cases sit right beside these limits: 199 is one below the smallest side and 8193 one
    // above the largest.
    const std::string size = ": expected WIDTHxHEIGHT in pixels, each from 200 to 8192";
    // Tried from both sides: 0 and 100000 are the nearest whole numbers outside the range, while
    // 99999 itself is accepted in ValidLinesRunAsBefore.
    const std::string level = ": expected a whole number from 1 to 99999";
    // The twenty nines among the cases exceed what 64 bits can hold (about 1.8e19), so an
    // overflowing number must be refused and not wrap round. The case -1 also shows that a value
    // starting with a dash is read as the option's value, not as another option.
    const std::string frames = ": expected a whole number of at least 1";
    const std::vector<Refusal> cases = {
        {"quorrel", {"--window", "10x10"}, "quorrel: --window 10x10" + size},
        {"quorrel", {"--window", "199x960"}, "quorrel: --window 199x960" + size},
        {"quorrel", {"--window", "540x8193"}, "quorrel: --window 540x8193" + size},
        {"quorrel", {"--window", "abc"}, "quorrel: --window abc" + size},
        {"quorrel", {"--window", "540x"}, "quorrel: --window 540x" + size},
        {"quorrel", {"--window", "540x960x2"}, "quorrel: --window 540x960x2" + size},
        {"quorrel", {"--window"}, "quorrel: --window needs a value: WIDTHxHEIGHT"},
        {"quorrel", {"--frames", "0"}, "quorrel: --frames 0" + frames},
        {"quorrel", {"--frames", "-1"}, "quorrel: --frames -1" + frames},
        {"quorrel", {"--frames", "10s"}, "quorrel: --frames 10s" + frames},
        {"quorrel", {"--frames", "99999999999999999999"}, "quorrel: --frames 99999999999999999999" + frames},
        {"quorrel", {"--store", "gp"}, "quorrel: --store gp: expected one of GP, Amazon, Apple"},
        {"quorrel",
         {"--renderer", "gpu"},
         "quorrel: --renderer gpu: expected one of software, accelerated, auto"},
        {"quorrel", {"--screenshot", ""}, "quorrel: --screenshot \"\": expected a file name"},
        {"quorrel", {"--headless", "--verbose"}, "quorrel: unknown option --verbose"},
        {"quorrel", {"600"}, "quorrel: unexpected argument 600"},
        {"quorrel",
         {"--settings", "/nonexistent/settings.json"},
         "quorrel: --settings /nonexistent/settings.json: expected a readable JSON object"},
        {"boardplay", {"--level", "0"}, "boardplay: --level 0" + level},
        {"boardplay", {"--level", "-1"}, "boardplay: --level -1" + level},
        {"boardplay", {"--level", "100000"}, "boardplay: --level 100000" + level},
        {"boardplay", {"--level", "two"}, "boardplay: --level two" + level},
        {"boardplay", {"--headless"}, "boardplay: --level is required"},
        {"boardplay", {"--level", "1", "--frames", "0"}, "boardplay: --frames 0" + frames},
        {"boardplay", {"--level", "1", "--window", "540x960"}, "boardplay: unknown option --window"},
    };
    for (const Refusal& c : cases) {
        // Most cases leave out --headless, because the refusal has to come before a window would
        // matter.
        const Outcome r = run(c.program, c.args);
        const std::string line = c.program + " " + testing::PrintToString(c.args);
        EXPECT_EQ(r.exitCode, 2) << line;
        // The settings file's own complaint comes first, from the settings reader.
        const std::string said = c.args.front() == "--settings" ? r.err : r.firstErrLine();
        EXPECT_NE(said.find(c.firstLine), std::string::npos) << line << "\n" << r.err;
        // The newline at the front of the searched text demands that the usage starts a line of
        // its own after some earlier text, so a usage printed first would not match.
        EXPECT_NE(r.err.find("\nusage: " + c.program + " "), std::string::npos) << line << "\n" << r.err;
        // Standard output stays empty, so a script that captures it does not take an error for a
        // result.
        EXPECT_EQ(r.out, "") << line;
    }
}

TEST_F(ProgramLine, HelpGoesToStandardOutputAndSucceeds) {
    // The loop variables are std::string, not const char*, so that the + in the checks below joins
    // text.
    for (const std::string program : {"quorrel", "boardplay", "savetool", "devtools"})
        for (const std::string help : {"--help", "-h"}) {
            // Help wins over what follows it, even a wrong argument.
            const Outcome r = run(program, {help, "--level", "0"});
            EXPECT_EQ(r.exitCode, 0) << program << " " << help;
            // starts_with allows nothing, not even a log line, ahead of the usage.
            EXPECT_TRUE(r.out.starts_with("usage: " + program + " ")) << r.out;
            EXPECT_EQ(r.err, "") << program << " " << help;
        }
}

TEST_F(ProgramLine, UnwritableScreenshotIsRefusedBeforeTheFrames) {
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a program looks at it.
    std::ofstream(root / "plain.txt") << "a file, not a folder";
    struct Case {
        fs::path file;
        std::string why;
    };
    // In the second case neither "deeper" nor the file exists, and the message must name
    // plain.txt, the part of the path that blocks the way. The last name has 304 characters, over
    // the usual limit of 255 for one name.
    const std::vector<Case> cases = {
        {root / "plain.txt" / "shot.png", (root / "plain.txt").string() + " is not a folder"},
        {root / "plain.txt" / "deeper" / "shot.png", (root / "plain.txt").string() + " is not a folder"},
        {root, "is a folder, not a file"},
        {root.string() + "/", "names a folder, not a file"},
        {root / (std::string(300, 'n') + ".png"), "cannot be reached: File name too long"},
    };
    for (const auto& [program, base] : kHeadless)
        for (const Case& c : cases) {
            // Frames enough for hours: only a refusal before them ends the run at once.
            const Outcome r = run(program, with(base, {"--frames", "1000000000", "--screenshot", c.file}));
            EXPECT_EQ(r.exitCode, 1) << program << " " << c.file;
            // Compared as a whole line, unlike the substring checks elsewhere, so any added or
            // reworded text fails.
            EXPECT_EQ(r.firstErrLine(), program + ": --screenshot " + c.file.string() + ": " + c.why);
        }
}

TEST_F(ProgramLine, ScreenshotThatFailsToWriteFailsTheRun) {
    // The link's folder is writable, so nothing is refused early; the link leads nowhere.
    const fs::path link = root / "shot.png";
    // A symbolic link may be created without its target. Opening it for writing follows it into
    // "gone/away", which does not exist, so the failure appears only when the picture is written.
    fs::create_symlink(root / "gone" / "away" / "shot.png", link);
    for (const auto& [program, base] : kHeadless) {
        const Outcome r = run(program, with(base, {"--frames", "2", "--screenshot", link}));
        EXPECT_EQ(r.exitCode, 1) << program << "\n" << r.err;
        // The whole of standard error is searched, since the message comes at the end of a run
        // that may have printed other lines.
        EXPECT_NE(r.err.find(program + ": could not write the screenshot " + link.string()),
                  std::string::npos)
            << r.err;
    }
}

TEST_F(ProgramLine, ValidLinesRunAsBefore) {
    const fs::path quorrelShot = root / "new" / "folder" / "quorrel.png";
    // The window is the smallest size allowed, so the lower limit is shown to be inclusive.
    const Outcome game =
        run("quorrel", {"--headless", "--frames", "2", "--data", (root / "data").string(), "--store",
                        "Amazon", "--window", "200x200", "--screenshot", quorrelShot.string()});
    EXPECT_EQ(game.exitCode, 0) << game.err;
    EXPECT_TRUE(fs::exists(quorrelShot)) << "missing folders on the way are made";

    const fs::path boardShot = root / "board.png";
    // 99999 is the highest level the option accepts, the inclusive end of its range.
    const Outcome board = run("boardplay", {"--level", "99999", "--both-stages", "--headless", "--frames",
                                            "2", "--screenshot", boardShot.string()});
    EXPECT_EQ(board.exitCode, 0) << board.err;
    EXPECT_TRUE(fs::exists(boardShot));
}

}  // namespace

TEST_F(ProgramLine, UnusableKeysStopTheGameBeforeAnyRecordLoads) {
    // The number in the first case has 16 digits, a valid key length, so only its type can be the
    // reason for refusal. "said" holds just the part after the prefix common to the three
    // messages.
    const struct {
        const char* name;
        const char* settings;
        const char* said;
    } cases[] = {
        {"storage key a number", R"({"keys": {"storage": 1234567890123456}})",
         "setting keys.storage must be a string"},
        {"storage key empty", R"({"keys": {"storage": ""}})", "setting keys.storage must hold 16, 24 or 32"},
        {"IV cut short", R"({"keys": {"iv": "0123"}})", "setting keys.iv must hold 16 ASCII characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path settings = root / "settings.json", data = root / "data";
        // Truncation replaces the previous case's settings; the data folder is shared too, so it
        // has to stay empty through all three cases.
        std::ofstream(settings, std::ios::trunc) << c.settings;
        const Outcome r = run("quorrel", {"--headless", "--frames", "2", "--data", data.string(),
                                          "--settings", settings.string()});
        // The file is readable JSON and the command line is sound, hence 1 and not the 2 of a
        // refused argument.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(std::string("quorrel: unusable build settings: ") + c.said), std::string::npos)
            << r.err;
        // is_empty throws for a path that does not exist, so the existence test must come first.
        // An empty folder is accepted.
        EXPECT_TRUE(!fs::exists(data) || fs::is_empty(data)) << "nothing was loaded or saved";
    }
}

TEST_F(ProgramLine, SeveralSettingsFilesAreReadInTheirOrderTheLaterWinning) {
    const fs::path broken = root / "broken.json", mended = root / "mended.json", data = root / "data";
    std::ofstream(broken, std::ios::trunc) << R"({"keys": {"iv": "0123"}})";
    std::ofstream(mended, std::ios::trunc) << R"({"keys": {"iv": "Qr7vN2pX9sLm4TzB"}})";
    // Both orders are needed: this one alone would also pass if any valid value beat a broken one.
    // It also shows that keys are judged after the files are combined, as the 4-character value in
    // the first file does no harm once replaced.
    const Outcome later = run("quorrel", {"--headless", "--frames", "2", "--data", data.string(),
                                          "--settings", broken.string(), "--settings", mended.string()});
    EXPECT_EQ(later.exitCode, 0) << later.err;
    const Outcome earlier = run("quorrel", {"--headless", "--frames", "2", "--data", data.string(),
                                            "--settings", mended.string(), "--settings", broken.string()});
    EXPECT_EQ(earlier.exitCode, 1);
    EXPECT_NE(earlier.err.find("setting keys.iv must hold 16 ASCII characters"), std::string::npos)
        << earlier.err;
}

TEST_F(ProgramLine, ASettingsFolderIsRefusedByNameInEveryProgram) {
    const std::string folder = root.string();
    // The tail of the message is the same for the four programs and is added at the check. As
    // run() waits without limit, a server that accepted this line and kept serving would hang the
    // test.
    const std::vector<Refusal> cases = {
        {"quorrel", {"--headless", "--frames", "2", "--settings", folder}, "quorrel: --settings " + folder},
        {"savetool",
         {"--settings", folder, (root / "PlayerData.dat").string()},
         "savetool: --settings " + folder},
        {"gameserver", {"--port", "0", "--settings", folder}, "gameserver: --settings " + folder},
        {"netprobe", {"--settings", folder, "Activity/getCurActivityInfo"}, "netprobe: --settings " + folder},
    };
    for (const Refusal& c : cases) {
        const Outcome r = run(c.program, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.program << "\n" << r.err;
        EXPECT_NE(r.err.find(c.firstLine + ": expected a readable JSON object"), std::string::npos)
            << c.program << "\n"
            << r.err;
        EXPECT_NE(r.err.find("usage: " + c.program + " "), std::string::npos) << c.program << "\n" << r.err;
    }
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> filesOf(const fs::path& folder) {
    // Keyed by bare file name and sorted by the map, so two snapshots compare equal whatever order
    // the directory lists its entries in.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = readAll(e.path());
    return files;
}

TEST_F(ProgramLine, AStorageKeyThatReadsNoRecordStopsTheGameAndADamagedRecordDoesNot) {
    const fs::path data = root / "data", settings = root / "settings.json";
    // No settings file is named, so this run and the last one use the same built-in key; only the
    // middle run changes it.
    const std::vector<std::string> game = {"--headless", "--frames", "2", "--data", data.string()};
    const Outcome first = run("quorrel", game);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto saved = filesOf(data);
    ASSERT_TRUE(saved.contains("PlayerData.dat"));
    // At least two records are needed for the last step, where one is damaged and a sound one must
    // remain to prove the key right.
    ASSERT_GE(saved.size(), 2u);

    const std::string otherKey = "Zq8wLm3RtY6uPa1S";  // of valid form, but not the records' key
    // The raw strings end just inside the JSON quotes, so the key lands between them as a string
    // value.
    std::ofstream(settings, std::ios::trunc) << R"({"keys": {"storage": ")" << otherKey << R"("}})";
    const Outcome wrong = run("quorrel", with(game, {"--settings", settings.string()}));
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("quorrel: the storage key (setting keys.storage) deciphers none of the"),
              std::string::npos)
        << wrong.err;
    EXPECT_EQ(wrong.err.find(otherKey), std::string::npos) << "the key is never shown";
    // Compares names and bytes together, so a renamed, rewritten or added file would each show.
    EXPECT_EQ(filesOf(data), saved) << "nothing moved aside, nothing saved";

    // One damaged record among sound ones is damage, not a wrong key: it alone is kept aside.
    std::ofstream(data / "PlayerData.dat", std::ios::trunc | std::ios::binary) << "@@@@";
    const Outcome damaged = run("quorrel", game);
    EXPECT_EQ(damaged.exitCode, 0) << damaged.err;
    const auto after = filesOf(data);
    // Asserted rather than expected, because at() below throws when the name is missing.
    ASSERT_TRUE(after.contains("PlayerData.dat.bad"));
    EXPECT_EQ(after.at("PlayerData.dat.bad"), "@@@@");
}
