#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/UdpSocket.h"

namespace testsupport {

/// Unix seconds and NTP seconds (since 1900) differ by this much.
constexpr uint32_t kNtpEraOffset = 2208988800u;

/// A synchronised stratum-1 server's answer to `request`: version 3, mode 4, the request's
/// transmit time stamp echoed as the originate one, its own transmit time stamp in bytes 40 to 47.
std::string ntpServerReply(const std::string& request, uint32_t secondsSince1900, uint32_t fraction);

/// A time server on 127.0.0.1 that collects `expected` queries and then answers them, the
/// latest first, with what `answer` gives for each arrival index (nothing: stays silent).
class LoopbackTimeServer {
  public:
    using Answer = std::function<std::optional<std::string>(size_t arrival, const std::string& request)>;

    LoopbackTimeServer(size_t expected, Answer answer);
    /// Waits for the queries still expected (at most 8 s after the last one).
    ~LoopbackTimeServer();

    bool ok() const { return bound; }
    std::string port() const { return std::to_string(socket.localPort()); }
    size_t arrivals();
    std::string request(size_t i);
    /// Waits in real time until `n` queries have arrived.
    bool awaitArrivals(size_t n);

  private:
    engine::UdpSocket socket;
    bool bound = false;
    std::mutex mutex;
    std::vector<std::string> received;
    std::thread worker;
};

}  // namespace testsupport
