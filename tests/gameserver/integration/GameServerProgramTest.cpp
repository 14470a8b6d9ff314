/*
 * Starts the real gameserver program as a child process and talks to it over HTTPS. RunningServer
 * reads the port and CA path from the program's output, and the test then uses them to build its
 * client. Stopping the child and starting another on the same certificate folder shows that the CA
 * is kept. The tests are built only when QUORREL_GAMESERVER_PROGRAM names the program.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameServerClient.h"
#include "engine/core/Settings.h"
#include "tools/gameserver/Envelope.h"

#ifdef QUORREL_GAMESERVER_PROGRAM

namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The gameserver program running with `args` until destroyed, with the port and CA file it printed.
class RunningServer {
  public:
    explicit RunningServer(std::vector<std::string> args) {
        args.insert(args.begin(), QUORREL_GAMESERVER_PROGRAM);
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change after this; that is why
        // the program's path is inserted first.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        // On failure port stays 0 and pid stays -1, which the test's first assertion catches.
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, and the child closes the read
        // end, which only the parent uses.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held its own write end open, fgets would not see the end of output if
        // the child exited early.
        close(out[1]);
        if (spawned != 0) {
            // pid is not reliable after a failed spawn; -1 keeps stop() from signalling an
            // unrelated process.
            pid = -1;
            close(out[0]);
            return;
        }
        FILE* printed = fdopen(out[0], "r");
        char line[4096];
        // Reads until both values are known, in either order, or until the output ends.
        while ((port == 0 || caFile.empty()) && std::fgets(line, sizeof line, printed) != nullptr) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            // A line "port 7945" gives 7945: the prefix with its space is 5 characters long, and
            // that of "caFile " is 7.
            if (text.rfind("port ", 0) == 0) port = std::stoi(text.substr(5));
            if (text.rfind("caFile ", 0) == 0) caFile = text.substr(7);
        }
        std::fclose(printed);
    }
    ~RunningServer() { stop(); }

    /// SIGTERM, then the exit code.
    int stop() {
        // After the first stop, or when nothing was started, this returns the remembered code, so
        // the destructor may follow an explicit stop().
        if (pid <= 0) return exitCode;
        kill(pid, SIGTERM);
        int status = 0;
        // Waits for the child to end, which also reaps it.
        waitpid(pid, &status, 0);
        pid = -1;
        // A child ended by a signal has no exit code of its own and counts as -1.
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode;
    }

    pid_t pid = -1;
    int port = 0;
    std::string caFile;
    int exitCode = -1;
};

}  // namespace

TEST(GameServerProgram, PrintsItsPortAndCaAndServesTheChosenWindow) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("quorrel-gameserver-program-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    // Port 0 lets the system choose a free port. The epoch lies 21 minutes back, so the activity
    // below reports times 2.
    RunningServer server({"--port", "0", "--cert-dir", (folder / "certs").string(), "--epoch-ago", "21"});
    ASSERT_GT(server.port, 0);
    ASSERT_EQ(server.caFile, (folder / "certs" / "ca.pem").string());

    httplib::SSLClient client("127.0.0.1", server.port);
    client.set_ca_cert_path(server.caFile.c_str());
    client.enable_server_certificate_verification(true);
    // The settings are merged before FromSettings reads them, so that both sides seal with the
    // same key.
    engine::Settings::mergeFile(std::filesystem::path(QUORREL_RESOURCES_DIR) / "Settings" / "build.json");
    const auto wire = Quorrel::GameServer::Envelope::FromSettings();
    const auto reply = client.Post("/DozodaZudoActivity/getCurActivityInfo", wire.wrap("{}"),
                                   "application/json;charset=utf-8");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200);
    EXPECT_EQ(nlohmann::json::parse(wire.unseal(reply->body))["result"]["times"], 2);
    // SIGTERM must lead to an orderly exit with code 0. The first server is gone before the second
    // uses its folder.
    EXPECT_EQ(server.stop(), 0);

    // A second start keeps the CA the game already trusts.
    const std::string ca = fileText(server.caFile);
    RunningServer again({"--port", "0", "--cert-dir", (folder / "certs").string()});
    EXPECT_EQ(fileText(again.caFile), ca);
    // Masks the mode down to the group and other bits; a single one left set on the private key's
    // file fails the test.
    EXPECT_EQ(std::filesystem::status(folder / "certs" / "ca-key.pem").permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    // The second server is stopped before its certificate folder is deleted.
    again.stop();
    std::filesystem::remove_all(folder);
}

#endif
