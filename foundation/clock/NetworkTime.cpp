#include "foundation/clock/NetworkTime.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/UdpSocket.h"
#include "foundation/clock/DateTime.h"
#include "foundation/core/AsyncHelp.h"

namespace Vastrel {
namespace {

constexpr size_t kPacketSize = 48;
constexpr uint64_t kMillisecondsFrom1900To1970 = 2'208'988'800'000ULL;
// The worker checks this often whether its awaiter has given up.
constexpr double kReceiveSlice = 0.05;
constexpr const char* kFailure = "FetchNetworkTime From Server Error";
constexpr const char* kNoReply = "no reply within 5 s";

// What one query shares with its worker, and nothing else: a second query never sees the
// first one's result, and a worker that outlives its awaiter writes only here.
struct Query {
    long long curTimestamp = 0;
    std::atomic<bool> isFinish{false};
    std::atomic<bool> abandoned{false};
    // Whoever reports the failure first (worker or awaiter) logs it, so it is logged once.
    std::atomic<bool> reported{false};

    // One line per failed query, naming what failed; never the server's address.
    void reportFailure(const std::string& why) {
        if (!reported.exchange(true)) engine::Log::error(std::string(kFailure) + ": " + why);
    }
};

// A query's outcome on the worker: Unix seconds, or 0 and what failed.
struct Outcome {
    long long seconds = 0;
    std::string failure;
};

// Tells the worker its result is no longer wanted, also when the awaiting task is cancelled.
struct AbandonOnExit {
    std::shared_ptr<Query> query;
    ~AbandonOnExit() { query->abandoned.store(true, std::memory_order_release); }
};

// Counts running workers. Never destroyed: a detached worker may end after static destruction.
struct Workers {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};
Workers& workers() {
    static Workers* w = new Workers();
    return *w;
}

void countWorkerStarted() {
    std::lock_guard lock(workers().mutex);
    ++workers().running;
}

// Counted on the main thread before the worker starts, so a wait for the workers that begins
// right after a query started cannot miss it.
struct WorkerEnd {
    ~WorkerEnd() {
        std::lock_guard lock(workers().mutex);
        --workers().running;
        workers().ended.notify_all();
    }
};

uint64_t readBigEndian32(std::string_view bytes, size_t at) {
    uint64_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

uint64_t readBigEndian64(std::string_view bytes, size_t at) {
    return (readBigEndian32(bytes, at) << 32) | readBigEndian32(bytes, at + 4);
}

// The device clock as an NTP time stamp: seconds since 1900 and a binary fraction. A server
// echoes it as the originate time stamp, which ties its reply to this request.
uint64_t ntpTimestampNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
    const uint64_t seconds = uint64_t(ns / 1'000'000'000) + kMillisecondsFrom1900To1970 / 1000;
    const uint64_t fraction = (uint64_t(ns % 1'000'000'000) << 32) / 1'000'000'000;
    return (seconds << 32) | (fraction & 0xFFFFFFFFu);
}

bool sameEndpoint(const engine::UdpSocket::Endpoint& a, const engine::UdpSocket::Endpoint& b) {
    return a.port() == b.port() && a.host() == b.host();
}

// Waits for the server's reply as a connected socket would, ignoring other senders, and
// stops early once the awaiter has given up.
std::optional<std::string> receiveReply(engine::UdpSocket& socket, const engine::UdpSocket::Endpoint& server,
                                        const Query& query, std::string& failure) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(NetworkTime::TimeoutSeconds);
    failure = kNoReply;
    while (!query.abandoned.load(std::memory_order_acquire)) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        auto datagram = socket.receive(std::min(left, kReceiveSlice), kPacketSize);
        if (datagram && sameEndpoint(datagram->from, server)) return std::move(datagram->data);
        if (!datagram && socket.lastError().find("timed out") == std::string::npos) {
            failure = "cannot receive: " + socket.lastError();
            return std::nullopt;
        }
    }
    return std::nullopt;
}

Outcome askServer(const std::string& host, int port, const Query& query) {
    auto server = engine::UdpSocket::resolve(host, port, /*ipv4Only=*/true);
    if (!server) return {0, "cannot resolve the time server's name"};
    std::string request(kPacketSize, '\0');
    request[0] = 0x1B;  // leap indicator 0, version 3, mode 3 (client)
    const uint64_t transmit = ntpTimestampNow();
    for (size_t i = 0; i < 8; ++i) request[40 + i] = static_cast<char>((transmit >> (56 - 8 * i)) & 0xFF);
    engine::UdpSocket socket;
    if (!socket.sendTo(*server, request)) return {0, "cannot send: " + socket.lastError()};
    Outcome outcome;
    auto reply = receiveReply(socket, *server, query, outcome.failure);
    socket.close();
    if (!reply) return outcome;
    outcome.seconds = NetworkTime::ReadTransmitTime(*reply, transmit);
    if (const char* why = NetworkTime::RefusalOf(*reply, transmit))
        outcome.failure = std::string("reply refused: ") + why;
    return outcome;
}

void FetchNetworkTime(std::shared_ptr<Query> query, std::string host, int port) {
    WorkerEnd counted;
    Outcome outcome;
    try {
        outcome = askServer(host, port, *query);
    } catch (const std::exception& e) {
        outcome = {0, std::string("failed: ") + e.what()};
    }
    if (outcome.seconds == 0) query->reportFailure(outcome.failure);
    query->curTimestamp = outcome.seconds;
    query->isFinish.store(true, std::memory_order_release);
}

std::function<bool()> finishedOrLate(std::shared_ptr<Query> query, double deadline) {
    return [query = std::move(query), deadline] {
        return query->isFinish.load(std::memory_order_acquire) ||
               engine::Time::realtimeSinceStartup() >= deadline;
    };
}

}  // namespace

const char* NetworkTime::RefusalOf(std::string_view reply, uint64_t requestTransmit) {
    if (reply.size() < kPacketSize) return "shorter than 48 bytes";
    const auto first = static_cast<unsigned char>(reply[0]);
    const int leap = first >> 6, version = (first >> 3) & 7, mode = first & 7;
    const int stratum = static_cast<unsigned char>(reply[1]);
    if (leap == 3) return "leap indicator 3 (server not synchronised)";
    if (version != 3 && version != 4) return "version not 3 or 4";
    if (mode != 4) return "mode not server";
    if (stratum < 1 || stratum > 15) return "stratum not 1 to 15";
    if (readBigEndian64(reply, 24) != requestTransmit) return "originate time stamp not the request's";
    const auto seconds = static_cast<long long>(readBigEndian32(reply, 40));
    if (seconds - static_cast<long long>(kMillisecondsFrom1900To1970 / 1000) < EarliestServerTime)
        return "transmit time before this build";
    return nullptr;
}

long long NetworkTime::ReadTransmitTime(std::string_view reply, uint64_t requestTransmit) {
    if (reply.size() < kPacketSize) return 0;
    const uint64_t seconds = readBigEndian32(reply, 40);
    const uint64_t fraction = readBigEndian32(reply, 44);
    const uint64_t milliseconds = seconds * 1000 + ((fraction * 1000) >> 32);
    const DateTime instant =
        DateTime(1900, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).AddTicks(int64_t(milliseconds) * 10'000);
    engine::Log::info("From Server: " + instant.ToLocalTime().ToString("dd/MM/yyyy HH:mm:ss") + " " +
                      std::to_string(milliseconds));
    if (RefusalOf(reply, requestTransmit)) return 0;
    return static_cast<long long>((milliseconds - kMillisecondsFrom1900To1970) / 1000);
}

engine::Task<long long> NetworkTime::GetTimestamp() {
    auto query = std::make_shared<Query>();
    AbandonOnExit abandon{query};
    const std::string host = engine::Settings::getString("ntp.host");
    const int port = static_cast<int>(engine::Settings::getInt("ntp.port", 123));
    countWorkerStarted();
    try {
        std::thread(FetchNetworkTime, query, host, port).detach();
    } catch (const std::system_error& e) {
        WorkerEnd never;
        query->reportFailure(std::string("cannot start the query: ") + e.what());
        co_return 0;
    }
    const double deadline = engine::Time::realtimeSinceStartup() + TimeoutSeconds;
    auto answered = AsyncHelp::WaitUntil(finishedOrLate(query, deadline));
    co_await answered;
    if (!query->isFinish.load(std::memory_order_acquire)) {
        query->reportFailure(kNoReply);
        co_return 0;
    }
    co_return query->curTimestamp;
}

int NetworkTime::RunningWorkers() {
    std::lock_guard lock(workers().mutex);
    return workers().running;
}

bool NetworkTime::WaitForWorkers(double seconds) {
    std::unique_lock lock(workers().mutex);
    return workers().ended.wait_for(lock, std::chrono::duration<double>(seconds),
                                    [] { return workers().running == 0; });
}

}  // namespace Vastrel
