// Saves killed mid-write. A child process changes and saves every core record in a loop through
// DataMng and is killed with SIGKILL at random moments; after each kill every record loads, none
// is moved aside, and each holds the value of the last save the child reported complete or the
// one it was writing. A file-size limit stands for a full disk: the save that does not fit fails
// and says so, and the file it would have replaced stays whole.
//
// QUORREL_SAVE_KILLS sets the number of kills (by default 200, or as many as fit in a minute;
// `scripts/test --long` asks for 2,000); QUORREL_SAVE_KILL_SEED replays the kill moments of an earlier run,
// whose seed the test prints.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/testing/Harness.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/StorageHelp.h"

using engine::testing::Harness;
using Quorrel::DataMng;

namespace {

namespace fs = std::filesystem;

// One number per core record, in a field that its record keeps as it is read.
struct Counter {
    const char* record;
    Vastrel::Data::Storage& (*storage)(DataMng&);
    int& (*value)(DataMng&);
};
const Counter kCounters[] = {
    {"PlayerData", [](DataMng& m) -> Vastrel::Data::Storage& { return m.PlayerData; },
     [](DataMng& m) -> int& { return m.PlayerData.Level; }},
    {"OtherData", [](DataMng& m) -> Vastrel::Data::Storage& { return m.OtherData; },
     [](DataMng& m) -> int& { return m.OtherData.VideoRewardCount; }},
    {"DCData", [](DataMng& m) -> Vastrel::Data::Storage& { return m.DCData; },
     [](DataMng& m) -> int& { return m.DCData.Date2Level["20270101"]; }},
    {"IAPData", [](DataMng& m) -> Vastrel::Data::Storage& { return m.IAPData; },
     [](DataMng& m) -> int& { return m.IAPData.SubscriptionNum; }},
    {"SettingData", [](DataMng& m) -> Vastrel::Data::Storage& { return m.SettingData; },
     [](DataMng& m) -> int& { return m.SettingData.Version; }},
    {"StatData", [](DataMng& m) -> Vastrel::Data::Storage& { return m.StatData; },
     [](DataMng& m) -> int& { return m.StatData.ShuffleNum; }},
    {"LevelStatData", [](DataMng& m) -> Vastrel::Data::Storage& { return m.LevelStatData; },
     [](DataMng& m) -> int& { return m.LevelStatData.Level2StatInfo[1].StartTimes; }},
    {"LevelDiffData", [](DataMng& m) -> Vastrel::Data::Storage& { return m.LevelDiffData; },
     [](DataMng& m) -> int& { return m.LevelDiffData.RegularCurLevelFailNum; }},
    {"RankData", [](DataMng& m) -> Vastrel::Data::Storage& { return m.RankData; },
     [](DataMng& m) -> int& { return m.RankData.Score; }},
    {"AvatarData", [](DataMng& m) -> Vastrel::Data::Storage& { return m.AvatarData; },
     [](DataMng& m) -> int& { return m.AvatarData.AvatarIndex; }},
};
constexpr size_t kRecords = std::size(kCounters);
using Values = std::array<int, kRecords>;

Values valuesOf(DataMng& m) {
    Values v{};
    for (size_t k = 0; k < kRecords; ++k) v[k] = kCounters[k].value(m);
    return v;
}

// The records as the next start of the game reads them: a fresh DataMng, and the once-a-process
// preparation of the data folder (which clears the temporaries of killed saves) runs again.
DataMng& reloaded() {
    DataMng::ResetForTest();
    Vastrel::Data::StorageHelp::ResetForTest();
    return DataMng::Instance();
}

// The files of the data folder whose names hold `part`.
std::vector<std::string> filesNamed(const fs::path& folder, const std::string& part) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().find(part) != std::string::npos)
            found.push_back(it->path().filename());
    return found;
}

std::string readAll(const fs::path& file) {
    return engine::Files::read(file).value_or("");
}

// The child: sets every record to `first`, `first + 1`, ... and saves it, one record after the
// other, writing "<record> <value>" to `progress` after each save has returned. Its other fields
// are as the spawner read them: only the counters change from one child to the next.
[[noreturn]] void saveUntilKilled(int progress, int first) {
    DataMng& m = DataMng::Instance();
    // Starting a process takes longer than many saves: the kill moment is taken from here.
    if (::write(progress, "ready\n", 6) != 6) ::_exit(3);
    for (int value = first;; ++value) {
        for (size_t k = 0; k < kRecords; ++k) {
            kCounters[k].value(m) = value;
            kCounters[k].storage(m).Save();
            char line[32];
            const int n = std::snprintf(line, sizeof line, "%zu %d\n", k, value);
            if (::write(progress, line, size_t(n)) != n) ::_exit(3);
        }
    }
}

// Each load of the records echoes on standard error; two thousand of them hide a failure's words.
struct QuietLog {
    const bool echoed = engine::Log::writesToStderr();
    QuietLog() { engine::Log::setStderr(false); }
    ~QuietLog() { engine::Log::setStderr(echoed); }
};

bool readExactly(int fd, void* into, size_t size) {
    return ::read(fd, into, size) == ssize_t(size);
}

// The threads of this process. A fork copies only the thread that forks, and every lock another
// thread held (the folder sync's, the log's) stays held for good in the copy.
size_t threadCount() {
    std::error_code ec;
    size_t n = 0;
    for (fs::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) ++n;
    return n;
}

// Set in the spawner's own program: "<commands fd> <replies fd> <progress fd> <folder>".
constexpr const char* kSpawnerRole = "QUORREL_SAVE_KILL_SPAWNER";

// Starts the saving children from one process started once, at the start: a fork makes the
// forking process copy each page it writes afterwards, and the test program, which reloads every
// record after each kill, would pay that for every child. The test program has threads by then,
// so the spawner is this program run anew (exec), single-threaded, on the same data folder; only
// it forks.
class ChildSpawner {
  public:
    /// The children write their progress lines to the pipe this reads from, `progress()`.
    ChildSpawner(const fs::path& folder, const fs::path& childErrors) {
        int out[2], commands[2], replies[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(commands, O_CLOEXEC) != 0 ||
            ::pipe2(replies, O_CLOEXEC) != 0)
            return;
        // Everything the child needs is made here: between the fork and the exec it may only
        // call what is safe in a copy of a program with threads.
        const std::string role = std::string(kSpawnerRole) + "=" + std::to_string(commands[0]) + " " +
                                 std::to_string(replies[1]) + " " + std::to_string(out[1]) + " " +
                                 folder.string();
        std::vector<std::string> env{role};
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind(std::string(kSpawnerRole) + "=", 0) != 0) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = "/proc/self/exe";
        std::string filter = "--gtest_filter=SaveKill.EveryRecordLoadsAtLeastAsNewAsItsLastCompletedSave";
        char* argv[] = {program.data(), filter.data(), nullptr};
        const int errorsFd = ::open(childErrors.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        // Its test framework's own lines would be mixed into this program's output.
        const int nullFd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        spawner = ::fork();
        if (spawner == 0) {
            // It dies with the test program, so a failing test never leaves it saving.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (errorsFd >= 0) ::dup2(errorsFd, STDERR_FILENO);
            if (nullFd >= 0) ::dup2(nullFd, STDOUT_FILENO);
            for (int fd : {commands[0], replies[1], out[1]}) ::fcntl(fd, F_SETFD, 0);
            ::execve(program.c_str(), argv, envp.data());
            ::_exit(127);
        }
        if (errorsFd >= 0) ::close(errorsFd);
        if (nullFd >= 0) ::close(nullFd);
        ::close(out[1]);
        ::close(commands[0]);
        ::close(replies[1]);
        progressRead = out[0];
        commandWrite = commands[1];
        replyRead = replies[0];
    }
    ~ChildSpawner() {
        ::close(commandWrite);
        if (spawner > 0) ::waitpid(spawner, nullptr, 0);
        ::close(progressRead);
        ::close(replyRead);
    }

    bool ok() const { return spawner > 0; }
    int progress() const { return progressRead; }
    /// A child saving from `first` on; its id, or -1.
    pid_t start(int first) {
        pid_t child = -1;
        if (::write(commandWrite, &first, sizeof first) != ssize_t(sizeof first) ||
            !readExactly(replyRead, &child, sizeof child))
            return -1;
        return child;
    }
    /// Waits for the child started last to end; its wait status. Its progress lines are all in
    /// the pipe by then.
    int ended() {
        int status = -1;
        return readExactly(replyRead, &status, sizeof status) ? status : -1;
    }

    /// The spawner's own program, when this process is one: it reads the records of the test's
    /// data folder as the test program did and serves the test's requests for children.
    static void serveIfSpawner() {
        const char* role = std::getenv(kSpawnerRole);
        if (!role) return;
        int commands = -1, replies = -1, progress = -1, used = 0;
        if (std::sscanf(role, "%d %d %d %n", &commands, &replies, &progress, &used) != 3) ::_exit(2);
        Harness h({.scene = "", .folder = fs::path(role + used)});
        QuietLog quiet;
        DataMng::Instance();
        for (int first = 0; readExactly(commands, &first, sizeof first);) {
            pid_t child = -1;
            if (const size_t threads = threadCount(); threads != 1)
                std::fprintf(stderr, "the spawner has %zu threads: its children could hang\n", threads);
            else
                child = ::fork();
            if (child == 0) saveUntilKilled(progress, first);
            if (::write(replies, &child, sizeof child) != ssize_t(sizeof child)) break;
            int status = -1;
            if (child > 0) ::waitpid(child, &status, 0);
            if (child > 0 && ::write(replies, &status, sizeof status) != ssize_t(sizeof status)) break;
        }
        ::_exit(0);
    }

  private:
    pid_t spawner = -1;
    int progressRead = -1, commandWrite = -1, replyRead = -1;
};

struct ChildRun {
    // The newest value each record's save reported complete, or -1 when none was.
    std::array<int, kRecords> reported;
    int status = -1;
};

// When a child is killed: after `saves` completed saves and `into` of the next one, measured
// in lengths of one save (which differ tenfold between machines and loads).
struct KillMoment {
    int saves = 0;
    double into = 0;
};

// Starts a child saving from `first`, reads its progress lines, kills it at `moment`, and reads
// what is left. `saveSeconds` is the length of a save as seen so far, and learns from this child.
ChildRun killAt(ChildSpawner& spawner, int first, KillMoment moment, double& saveSeconds) {
    using Clock = std::chrono::steady_clock;
    ChildRun run;
    run.reported.fill(-1);
    std::string text;
    size_t lines = 0;
    Clock::time_point lastLine;
    auto drain = [&](Clock::time_point until) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{spawner.progress(), POLLIN, 0};
        if (::poll(&p, 1, int(std::max<long long>(left, 0))) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(spawner.progress(), buffer, sizeof buffer);
        if (n <= 0) return false;
        text.append(buffer, size_t(n));
        const auto now = Clock::now();
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != '\n') continue;
            if (lines++ > 0)
                saveSeconds = 0.9 * saveSeconds + 0.1 * std::chrono::duration<double>(now - lastLine).count();
            lastLine = now;
        }
        return true;
    };
    const pid_t child = spawner.start(first);
    if (child <= 0) return run;
    // The first line says it is ready; a child that stops saving is killed after five seconds
    // and fails the check of its values.
    const auto stuck = Clock::now() + std::chrono::seconds(5);
    while (lines < size_t(moment.saves) + 1 && Clock::now() < stuck) drain(stuck);
    const auto at = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(moment.into * saveSeconds));
    while (Clock::now() < at) drain(at);
    ::kill(child, SIGKILL);
    run.status = spawner.ended();
    while (drain(Clock::now())) {
    }
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        size_t k = 0;
        int value = 0;
        if (std::sscanf(line.c_str(), "%zu %d", &k, &value) == 2 && k < kRecords) run.reported[k] = value;
    }
    return run;
}

int killCount() {
    const char* env = std::getenv("QUORREL_SAVE_KILLS");
    return env && *env ? std::max(1, std::atoi(env)) : 200;
}

// A save waits for the disk, and a disk busy with other work makes it a hundred times slower:
// the default run kills as often as fits in this time, so the test never fails by the load
// alone. A number of kills asked for is always run whole.
std::chrono::seconds killTime() {
    const char* env = std::getenv("QUORREL_SAVE_KILLS");
    return std::chrono::seconds(env && *env ? 1'000'000 : 60);
}

uint64_t killSeed() {
    if (const char* env = std::getenv("QUORREL_SAVE_KILL_SEED"); env && *env)
        return std::strtoull(env, nullptr, 10);
    return std::random_device{}();
}

// A child is killed within its first few saves: every part of a save is hit as often as with a
// longer life, and two thousand kills stay quick where a save waits long for the disk.
constexpr int kMostSavesBeforeKill = 2;

TEST(SaveKill, EveryRecordLoadsAtLeastAsNewAsItsLastCompletedSave) {
    ChildSpawner::serveIfSpawner();
    // On the disk the folder is on: its waits for the disk are the part of a save a kill
    // most often lands in.
    Harness h({.scene = ""});
    QuietLog quiet;
    const fs::path folder = h.platform().dataFolder();
    const fs::path childErrors = h.dataFolder() / "child-stderr.txt";
    const int kills = killCount();
    const auto until = std::chrono::steady_clock::now() + killTime();
    const uint64_t seed = killSeed();
    std::printf("save kill test: %d kills, seed %llu (QUORREL_SAVE_KILL_SEED replays it)\n", kills,
                static_cast<unsigned long long>(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> saves(0, kMostSavesBeforeKill);
    std::uniform_real_distribution<double> into(0.0, 1.2);
    double saveSeconds = 0.002;

    Values onDisk = valuesOf(reloaded());
    ChildSpawner spawner(h.dataFolder(), childErrors);
    ASSERT_TRUE(spawner.ok());
    int next = 1;
    for (int v : onDisk) next = std::max(next, v + 1);
    int midWrite = 0, completedSaves = 0;
    int survived = 0;
    for (int kill = 0; kill < kills && std::chrono::steady_clock::now() < until; ++kill, ++survived) {
        const KillMoment moment{saves(random), into(random)};
        const ChildRun run = killAt(spawner, next, moment, saveSeconds);
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL)
            << "kill " << kill << ": the child ended by itself (status " << run.status
            << "): " << readAll(childErrors);
        if (!filesNamed(folder, ".tmp").empty()) ++midWrite;

        const Values loaded = valuesOf(reloaded());
        for (size_t k = 0; k < kRecords; ++k) {
            // Saves are one after the other: the file holds the newest one that completed, or
            // the one being written when the kill came.
            const bool any = run.reported[k] >= 0;
            const int done = any ? run.reported[k] : onDisk[k];
            const int writing = any ? run.reported[k] + 1 : next;
            ASSERT_TRUE(loaded[k] == done || loaded[k] == writing)
                << "kill " << kill << ": " << kCounters[k].record << " holds " << loaded[k]
                << ", its last completed save was " << done;
            if (any) completedSaves += run.reported[k] - (next - 1);
        }
        ASSERT_EQ(engine::Log::count("DataMng Load Fail"), 0u) << "kill " << kill;
        engine::Log::clearMemory();
        ASSERT_EQ(filesNamed(folder, ".bad"), std::vector<std::string>{}) << "kill " << kill;
        ASSERT_EQ(filesNamed(folder, ".tmp"), std::vector<std::string>{}) << "kill " << kill;
        onDisk = loaded;
        for (int v : onDisk) next = std::max(next, v + 1);
    }
    EXPECT_EQ(readAll(childErrors), "") << "a save failed or a sanitizer spoke in the child";
    std::printf(
        "save kill test: %d kills survived (of %d; the rest did not fit in the time given), %d of them "
        "mid-save, about %d saves completed, 0 records lost or damaged\n",
        survived, kills, midWrite, completedSaves);
}

TEST(SaveKill, AFullDiskKeepsTheOldFileWholeAndSaysSo) {
    Harness h({.scene = ""});
    const fs::path folder = h.platform().dataFolder();
    const fs::path stderrFile = h.dataFolder() / "stderr.txt";
    DataMng& m = reloaded();
    for (const auto& c : kCounters) {
        c.value(m) = 5;
        c.storage(m).Save();
    }
    std::map<std::string, std::string> before;
    uintmax_t largest = 0;
    for (const auto& c : kCounters) {
        const fs::path file = folder / (std::string(c.record) + ".dat");
        before[c.record] = readAll(file);
        largest = std::max(largest, fs::file_size(file));
    }

    // The disk takes every record as it was, but not the much longer guide progress. The limit
    // holds for this process, for as long as these saves take; what they say to the player on
    // standard error is kept in a file.
    {
        std::fflush(stderr);
        const int savedStderr = ::dup(STDERR_FILENO);
        const int errors = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(savedStderr, 0);
        ASSERT_GE(errors, 0);
        ::dup2(errors, STDERR_FILENO);
        ::close(errors);
        const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        const rlimit limit{std::min<rlim_t>(largest + 1024, old.rlim_max), old.rlim_max};
        const bool limited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        if (limited) {
            m.OtherData.GuideSteps.assign(20'000, 3);
            for (const auto& c : kCounters) {
                c.value(m) = 6;
                c.storage(m).Save();
            }
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, oldHandler);
        std::fflush(stderr);
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(savedStderr);
        ASSERT_TRUE(limited) << "the file size limit could not be set";
    }

    const std::string said = readAll(stderrFile);
    EXPECT_NE(said.find("the record OtherData could not be saved"), std::string::npos) << said;
    size_t failures = 0;
    for (size_t at = 0; (at = said.find("could not be saved", at)) != std::string::npos; ++at) ++failures;
    EXPECT_EQ(failures, 1u) << said;
    EXPECT_EQ(readAll(folder / "OtherData.dat"), before["OtherData"]) << "the old file is not whole";
    EXPECT_EQ(filesNamed(folder, ".tmp"), std::vector<std::string>{}) << "the failed save left its temporary";

    const Values loaded = valuesOf(reloaded());
    for (size_t k = 0; k < kRecords; ++k) {
        SCOPED_TRACE(kCounters[k].record);
        EXPECT_EQ(loaded[k], std::string(kCounters[k].record) == "OtherData" ? 5 : 6);
    }
    EXPECT_TRUE(DataMng::Instance().OtherData.GuideSteps.empty());
    EXPECT_EQ(filesNamed(folder, ".bad"), std::vector<std::string>{});
}

}  // namespace
