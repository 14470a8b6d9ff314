// The local game server: the game's routes over HTTPS on 127.0.0.1, with windows, groups and
// rooms of its own, until it is stopped with Ctrl-C or SIGTERM. Prints its port and CA file.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include <pthread.h>

#include "apps/common/BuildSettings.h"
#include "apps/common/CommandLine.h"
#include "engine/core/Settings.h"
#include "tools/gameserver/Envelope.h"
#include "tools/gameserver/GameRules.h"
#include "tools/gameserver/HttpsListener.h"
#include "tools/gameserver/PromotionCatalogue.h"
#include "tools/gameserver/RequestEndpoint.h"
#include "tools/gameserver/ServerCertificates.h"
#include "tools/gameserver/ServerClock.h"
#include "tools/gameserver/ServerSettings.h"

namespace {

// certDir and settings stay empty when their flags are absent. main replaces an empty certDir with
// defaultCertDir(), and passes settings on to loadBuildSettings as a string, empty or not.
struct Args {
    long port = 7945;
    long promoPort = 8001;
    std::filesystem::path creatives = QUORREL_CREATIVES_DIR;
    std::filesystem::path certDir;
    std::filesystem::path settings;
    unsigned long long seed = 1;
    // Seconds here, but minutes in epochAgo below; main converts each one separately.
    long clockOffset = 0;
    long epochAgo = 0;
    bool verbose = false;
};

const char* const kUsage =
    "usage: gameserver [--port N] [--cert-dir DIR] [--seed N] [--clock-offset S] [--epoch-ago MIN]\n"
    "                  [--promo-port N] [--creatives DIR] [--settings FILE] [--verbose]\n"
    "  --port N          the port on 127.0.0.1 (7945); 0 takes a free one\n"
    "  --promo-port N    the promotion server's port on 127.0.0.1 (8001); 0 takes a free one\n"
    "  --creatives DIR   the creative files it serves (those the build drew)\n"
    "  --cert-dir DIR    where the CA (ca.pem, for the setting net.caFile) and the server's\n"
    "                    certificate are made at the first start and kept\n"
    "  --seed N          seeds the bots (1)\n"
    "  --clock-offset S  the server's clock runs S seconds ahead of the system's (negative: behind)\n"
    "  --epoch-ago MIN   every event's window 1 began MIN minutes before the start (0)\n"
    "  --settings FILE   merged over the build's settings (keys, gameserver.*)\n"
    "  --verbose         also logs the plain texts of requests and replies\n";

// An empty result means the command line was read and the start goes on. A value is the exit code,
// which main returns at once. Flags that take a value pull it from the same CommandLine the loop
// is reading, so the value never comes back as an argument of its own.
std::optional<int> parse(Quorrel::CommandLine& line, Args& a) {
    return line.readAll([&](const std::string& arg) {
        if (arg == "--port")
            a.port = line.integer(0, 65535);
        else if (arg == "--promo-port")
            a.promoPort = line.integer(0, 65535);
        else if (arg == "--creatives")
            a.creatives = line.text("a folder of creatives");
        else if (arg == "--cert-dir")
            a.certDir = line.text("a folder for the certificates");
        else if (arg == "--settings")
            a.settings = line.text("a settings file");
        else if (arg == "--seed")
            a.seed = static_cast<unsigned long long>(line.integer(0));
        else if (arg == "--clock-offset")
            a.clockOffset = line.integer(-100L * 365 * 24 * 3600, 100L * 365 * 24 * 3600);
        else if (arg == "--epoch-ago")
            a.epochAgo = line.integer(0, 100L * 365 * 24 * 60);
        else if (arg == "--verbose")
            a.verbose = true;
        else
            line.unknown();
    });
}

// The data folder's convention: $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path defaultCertDir() {
    // A variable that is set but empty counts as unset; otherwise the result would be a relative
    // path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "quorrel-gameserver";
    // Without HOME the folder ends up under the current directory, as
    // ./.local/share/quorrel-gameserver.
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "quorrel-gameserver";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Quorrel::GameServer;
    Quorrel::CommandLine line("gameserver", kUsage, argc, argv);
    Args args;
    if (const auto exit = parse(line, args)) return *exit;

    // Has to come before the FromSettings() calls below, which take their values from the merged
    // settings.
    if (const auto exit = Quorrel::loadBuildSettings(line, args.settings.string())) return *exit;

    // The handler threads inherit this mask, so the signals reach only the wait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait needs the signals blocked: an unblocked SIGINT would take its default action and end
    // the process without the orderly stop. One that arrives during the start stays pending and
    // ends the wait as soon as it is reached.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The order of declarations matters. The endpoints' lambdas hold clock by reference and
    // promoListener's file hook holds catalogue, so both are declared before their users and,
    // destruction running in reverse, outlive them.
    try {
        const ServerSettings settings = ServerSettings::FromSettings();
        // With --epoch-ago 10 and --clock-offset 300, the epoch lies 600,000 ms before the
        // system's time and this clock runs 300,000 ms ahead of it, so the server starts 900,000
        // ms, or 15 minutes, into the first window.
        ServerClock clock(static_cast<double>(args.clockOffset));
        // The epoch is taken on the system's clock, so an offset moves the server through the windows.
        const std::int64_t epoch = ServerClock().nowMs() - static_cast<std::int64_t>(args.epochAgo) * 60000;
        GameRules rules(settings, args.seed, epoch);
        RequestEndpoint endpoint(
            rules, Envelope::FromSettings(), [&clock] { return clock.nowMs(); }, settings.maxBodyBytes);
        // Both listeners share this one object, so a client needs only one CA file for the game
        // and the promotions.
        const ServerCertificates certificates(args.certDir.empty() ? defaultCertDir() : args.certDir);
        HttpsListener listener(endpoint, certificates,
                               ListenerOptions{.port = static_cast<int>(args.port), .verbose = args.verbose});
        PromotionCatalogue catalogue(args.creatives);
        RequestEndpoint promoEndpoint(
            catalogue, Envelope::FromSettings(), [&clock] { return clock.nowMs(); }, settings.maxBodyBytes);
        HttpsListener promoListener(
            promoEndpoint, certificates,
            ListenerOptions{.port = static_cast<int>(args.promoPort),
                            .verbose = args.verbose,
                            .files = [&catalogue](const std::string& path) { return catalogue.file(path); }});
        // The ports come from the listeners, not from args, because 0 asks for a free port that is
        // known only once it is taken. The path is made absolute so that a reader in another
        // working directory can use it.
        std::printf("port %d\npromoPort %d\ncaFile %s\n", listener.port(), promoListener.port(),
                    std::filesystem::absolute(certificates.caFile()).string().c_str());
        // Into a pipe stdout is fully buffered, and the wait below can last for hours; without the
        // flush a program that started the server would not see the ports until it stopped.
        std::fflush(stdout);
        std::fprintf(stderr,
                     "gameserver: serving %s and promotions at %s; name %s in the setting net.caFile\n",
                     listener.baseUrl().c_str(), promoListener.baseUrl().c_str(),
                     certificates.caFile().string().c_str());
        int signal = 0;
        // Either signal ends the wait, and which one it was makes no difference. Leaving the block
        // then destroys the listeners before the rules and certificates.
        sigwait(&stopSignals, &signal);
        std::fprintf(stderr, "gameserver: stopping\n");
    } catch (const std::exception& e) {
        return line.fail(e.what());
    }
    return 0;
}
