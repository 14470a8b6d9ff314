#pragma once

#include <sys/socket.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A blocking UDP socket for short request-reply exchanges (the time query), meant to run on
/// a worker thread. Every call that can fail returns so and leaves the reason in `lastError`.
class UdpSocket {
  public:
    /// A resolved address and port.
    struct Endpoint {
        sockaddr_storage address{};
        socklen_t length = 0;
        int port() const;
        std::string host() const;
    };
    struct Datagram {
        std::string data;
        Endpoint from;
    };

    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    /// The first address of `host` (a name or a numeric address) for `port`; IPv4 only when
    /// `ipv4Only`. Blocks while the name is looked up.
    static std::optional<Endpoint> resolve(const std::string& host, int port, bool ipv4Only = false,
                                           std::string* error = nullptr);

    /// Opens the socket bound to `host`:`port` (port 0 picks a free one). Needed only to receive
    /// before sending; `sendTo` opens an unbound socket of the right family by itself.
    bool bind(const std::string& host, int port);
    /// The bound local port, or 0.
    int localPort() const;

    /// Sends one datagram, whole.
    bool sendTo(const Endpoint& to, std::string_view data);
    /// Waits at most `timeoutSeconds` for one datagram; nothing on time-out or failure.
    std::optional<Datagram> receive(double timeoutSeconds, size_t maxSize = 2048);

    bool isOpen() const { return fd >= 0; }
    void close();
    const std::string& lastError() const { return error; }

  private:
    bool open(int family);
    bool fail(std::string what);

    int fd = -1;
    std::string error;
};

}  // namespace engine
