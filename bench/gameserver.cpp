// The local game server on loopback, as the game's clients meet it: requests per second and the
// 50th/99th percentile of one request's time at 1, 16 and 64 clients, each client on one
// kept-alive connection ("kept") or on a fresh connection and handshake per request as the game
// makes them ("fresh"). A plain server on the same library, answering a fixed body with the
// same certificate, is measured in the same run as the ceiling. Every client stops after its
// time slice or its request count, whichever comes first.
//
//     gameserver [--seconds S]   (each slice's length, 1 unless given)
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchFigure.h"
#include "engine/core/Settings.h"
#include "tools/gameserver/Envelope.h"
#include "tools/gameserver/GameRules.h"
#include "tools/gameserver/HttpsListener.h"
#include "tools/gameserver/RequestEndpoint.h"
#include "tools/gameserver/ServerCertificates.h"
#include "tools/gameserver/ServerClock.h"
#include "tools/gameserver/ServerSettings.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Quorrel::GameServer;

// Starts two HTTPS servers in this process and drives both with the same client threads, request
// body and route, so that the difference between their rates is the cost of the game's own request
// handling. Each combination of connection mode and client count is run against one server, then
// the other, and goes into a table; the figure lines follow once all slices are done. Two of those
// figures carry a bound, and missing either makes the program exit with 1.
constexpr const char* kRoute = "/Activity/getCurActivityInfo";
constexpr int kMaxRequestsPerClient = 20000;
const int kClientCounts[] = {1, 16, 64};

struct Slice {
    double perSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    int failed = 0;
};

// Takes the nearest sample and does not interpolate; the values must already be in ascending
// order. With 100 samples, p = 0.99 gives 0.99 * 99 + 0.5 = 98.51, cut to index 98, the 99th
// value. An empty list gives 0.
double percentile(std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

/// `clients` threads posting `body` to `port` for `seconds` (or their request count).
Slice load(int port, const std::filesystem::path& caFile, const std::string& body, int clients, bool kept,
           double seconds) {
    // Each thread appends only to its own list, and the outer vector keeps its size while they
    // run, so no lock is needed. The failure count is shared by the threads and is therefore
    // atomic.
    std::vector<std::vector<double>> times(static_cast<size_t>(clients));
    std::atomic<int> failed{0};
    const auto start = Clock::now();
    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::SSLClient client("127.0.0.1", port);
            client.set_ca_cert_path(caFile.c_str());
            client.enable_server_certificate_verification(true);
            client.set_keep_alive(kept);
            client.set_tcp_nodelay(true);
            client.set_connection_timeout(5, 0);
            client.set_read_timeout(5, 0);
            auto& mine = times[static_cast<size_t>(c)];
            mine.reserve(4096);
            // The deadline is tested only before a request, so one already under way runs past it.
            for (int i = 0; i < kMaxRequestsPerClient && Clock::now() < end; ++i) {
                // The client connects inside Post, so a fresh connection's time includes its TLS
                // handshake; with kept connections only the first request pays for it.
                const auto t0 = Clock::now();
                const auto reply = client.Post(kRoute, body, "application/json;charset=utf-8");
                if (!reply || reply->status != 200) {
                    ++failed;
                    // A failed request leaves no sample, so it counts neither in the rate nor in
                    // the percentiles, but it still uses up one of the client's turns.
                    continue;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
        });
    }
    for (auto& t : threads) t.join();
    // Measured after the joins rather than taken from the requested length, since the last
    // requests may finish late and a client that reaches its request count may stop early.
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& mine : times) all.insert(all.end(), mine.begin(), mine.end());
    std::sort(all.begin(), all.end());
    return {.perSecond = static_cast<double>(all.size()) / took,
            .p50Ms = percentile(all, 0.50),
            .p99Ms = percentile(all, 0.99),
            .failed = failed.load()};
}

/// The ceiling: the same library and certificate, a fixed body, nothing else.
class PlainServer {
  public:
    explicit PlainServer(const ServerCertificates& certificates)
        : server(certificates.serverCertificate(), certificates.serverKey()) {
        server.set_tcp_nodelay(true);
        // Well above the 20,000 requests one client can send, so the server does not close a kept
        // connection in the middle of a slice.
        server.set_keep_alive_max_count(100000);
        // One handler thread per client of the largest slice, so that no client waits for one.
        server.new_task_queue = [] { return new httplib::ThreadPool(72); };
        server.Post(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"content\":\"0123456789abcdef0123456789abcdef\"}", "text/plain;charset=utf-8");
        });
        // Binding comes before the thread starts, so the port the system picked is known as soon
        // as the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits for the accept loop for at most 500 * 10 ms, which is 5 seconds, and then carries
        // on either way.
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~PlainServer() {
        // Stopping makes the listening call return, which lets the join finish. Destroying a
        // thread that is still joinable would end the program.
        server.stop();
        thread.join();
    }
    int port = -1;

  private:
    httplib::SSLServer server;
    std::thread thread;
};

std::filesystem::path makeFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorrel-bench-gameserver-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the string returned below is the
    // folder that was created.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("gameserver bench: no temporary folder");
        std::exit(1);
    }
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 1;
    // Text that is not a number reads as 0 and is raised to 0.1. Any other form of arguments
    // leaves the slice at one second.
    if (argc == 3 && std::string(argv[1]) == "--seconds") seconds = std::clamp(std::atof(argv[2]), 0.1, 10.0);

    engine::Settings::mergeFile(std::filesystem::path(QUORREL_RESOURCES_DIR) / "Settings" / "build.json");
    const std::filesystem::path folder = makeFolder();
    int exit = 0;
    {
        // The inner scope ends before the folder is removed. Its objects go in reverse order, so
        // both servers are gone before the certificates, and the listener before the endpoint,
        // rules and clock it depends on.
        const ServerCertificates certificates(folder);
        const ServerSettings settings = ServerSettings::FromSettings();
        ServerClock clock(0);
        GameRules rules(settings, 1, clock.nowMs());
        RequestEndpoint endpoint(
            rules, Envelope::FromSettings(), [&clock] { return clock.nowMs(); }, settings.maxBodyBytes);
        HttpsListener listener(endpoint, certificates, ListenerOptions{.log = [](const std::string&) {}});
        PlainServer plain(certificates);
        // Wrapped once by the endpoint's own envelope, so preparing the request adds nothing to
        // the measured times.
        const std::string body = endpoint.envelope().wrap("{}");

        std::printf("%-8s %-6s %8s %12s %10s %10s %8s\n", "server", "mode", "clients", "req/s", "p50 ms",
                    "p99 ms", "failed");
        // The first index is the mode, 0 for kept and 1 for fresh; the second is the position in
        // kClientCounts.
        Slice served[2][3];
        Slice ceiling[2][3];
        for (int mode = 0; mode < 2; ++mode) {
            const bool kept = mode == 0;
            for (int n = 0; n < 3; ++n) {
                const int clients = kClientCounts[n];
                // The two servers take their turns one after the other, so neither slice competes
                // with the other for the processor.
                served[mode][n] = load(listener.port(), certificates.caFile(), body, clients, kept, seconds);
                ceiling[mode][n] = load(plain.port, certificates.caFile(), body, clients, kept, seconds);
                for (const auto& [name, s] :
                     {std::pair{"game", served[mode][n]}, std::pair{"plain", ceiling[mode][n]}})
                    std::printf("%-8s %-6s %8d %12.0f %10.3f %10.3f %8d\n", name, kept ? "kept" : "fresh",
                                clients, s.perSecond, s.p50Ms, s.p99Ms, s.failed);
                std::fflush(stdout);
            }
        }

        for (int mode = 0; mode < 2; ++mode) {
            const char* how = mode == 0 ? "kept-alive" : "fresh connection";
            for (int n = 0; n < 3; ++n) {
                const int clients = kClientCounts[n];
                const Slice& s = served[mode][n];
                const std::string at = std::string(how) + ", " + std::to_string(clients) +
                                       (clients == 1 ? " client" : " clients");
                bench::figure(("gameserver req/s, " + at).c_str(), s.perSecond, "req/s");
                const bool target = mode == 0 && clients == 1;
                // A bound of 0 means no target, so only one kept-alive client is held to 1 ms
                // here. The or keeps an earlier miss when later figures pass.
                exit |= bench::figure(("gameserver p50, " + at).c_str(), s.p50Ms, "ms", target ? 1.0 : 0);
                bench::figure(("gameserver p99, " + at).c_str(), s.p99Ms, "ms");
                bench::figure(("plain server req/s, " + at).c_str(), ceiling[mode][n].perSecond, "req/s");
            }
        }
        // Both rates are those of 16 kept-alive clients. If the plain server reaches 30,000
        // requests per second and the game server 20,000, the ratio is 1.5 and passes; exactly 2.0
        // misses, as the value must stay below the bound. A game server that answered nothing gets
        // 1e9, which avoids a division by zero and is sure to miss.
        const double ratio =
            served[0][1].perSecond > 0 ? ceiling[0][1].perSecond / served[0][1].perSecond : 1e9;
        exit |= bench::figure("plain server req/s over gameserver's, kept, 16 clients", ratio, "x", 2.0);
    }
    std::filesystem::remove_all(folder);
    return exit;
}
