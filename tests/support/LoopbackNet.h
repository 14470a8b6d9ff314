#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "engine/testing/Harness.h"

namespace testnet {

/// The machine's wall clock in UTC milliseconds, for a harness whose game talks to a live
/// loopback server (the server reads the real clock).
inline int64_t realNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// Frames run far faster than real time and the network works in real time: steps with a
/// short sleep until `pred` holds, bounded by a real deadline; true when it held.
inline bool stepRealtime(engine::testing::Harness& h, const std::function<bool()>& pred,
                         double realSeconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        h.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

/// A loopback TCP port that takes connections into its backlog and never says a word.
struct SilentPort {
    int fd = -1;
    int port = 0;
    SilentPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 8);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~SilentPort() { ::close(fd); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
};

}  // namespace testnet
