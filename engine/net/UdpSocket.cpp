/*
 * Sends and receives single UDP datagrams over a POSIX socket that the object owns through `fd`,
 * where -1 means closed. Addresses come from `resolve`, whose `Endpoint` also decides the family
 * of the socket that `bind` or `sendTo` opens. A socket comes to life through `bind` or the first
 * `sendTo`; `receive` does not open one and fails before that. Failed binds, sends and receives
 * write their reason to `error`, which a later success does not clear.
 */
#include "engine/net/UdpSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace engine {

int UdpSocket::Endpoint::port() const {
    // Ports are stored in network byte order, so ntohs turns them into host order; another family,
    // as in an empty Endpoint, gives 0.
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return 0;
}

std::string UdpSocket::Endpoint::host() const {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    else if (address.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof text);
    return text;
}

UdpSocket::~UdpSocket() {
    close();
}

// Leaving -1 behind closes the source, so its destructor cannot close the descriptor this object
// now owns.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept
    : fd(std::exchange(other.fd, -1)), error(std::move(other.error)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
    if (this != &other) {
        close();
        fd = std::exchange(other.fd, -1);
        error = std::move(other.error);
    }
    return *this;
}

std::optional<UdpSocket::Endpoint> UdpSocket::resolve(const std::string& host, int port, bool ipv4Only,
                                                      std::string* error) {
    addrinfo hints{};
    hints.ai_family = ipv4Only ? AF_INET : AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found);
    if (rc != 0 || !found) {
        if (error) *error = std::string("name resolution failed: ") + gai_strerror(rc);
        if (found) freeaddrinfo(found);
        return std::nullopt;
    }
    Endpoint ep;
    // sockaddr_storage is large enough for either family, and the copy must come before
    // freeaddrinfo, which releases the memory `ai_addr` points into.
    std::memcpy(&ep.address, found->ai_addr, found->ai_addrlen);
    ep.length = static_cast<socklen_t>(found->ai_addrlen);
    freeaddrinfo(found);
    return ep;
}

bool UdpSocket::fail(std::string what) {
    // Reads errno, so call it right after the failing system call, before anything else can change
    // it.
    error = std::move(what) + ": " + std::strerror(errno);
    return false;
}

bool UdpSocket::open(int family) {
    close();
    fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    return fd >= 0 || fail("socket");
}

void UdpSocket::close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool UdpSocket::bind(const std::string& host, int port) {
    auto ep = resolve(host, port, false, &error);
    if (!ep) return false;
    if (!open(ep->address.ss_family)) return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&ep->address), ep->length) != 0) {
        // The reason is recorded before close, which may change errno.
        fail("bind");
        close();
        return false;
    }
    return true;
}

int UdpSocket::localPort() const {
    if (fd < 0) return 0;
    Endpoint ep;
    ep.length = sizeof ep.address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&ep.address), &ep.length) != 0) return 0;
    return ep.port();
}

bool UdpSocket::sendTo(const Endpoint& to, std::string_view data) {
    // The first destination fixes the family; later sends reuse the same socket.
    if (fd < 0 && !open(to.address.ss_family)) return false;
    const ssize_t n =
        ::sendto(fd, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&to.address), to.length);
    if (n < 0) return fail("sendto");
    if (static_cast<size_t>(n) != data.size()) {
        error = "sendto: the datagram was cut short";
        return false;
    }
    return true;
}

std::optional<UdpSocket::Datagram> UdpSocket::receive(double timeoutSeconds, size_t maxSize) {
    if (fd < 0) {
        error = "receive: the socket is not open";
        return std::nullopt;
    }
    // A signal interrupting the wait does not restart the whole time-out.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, timeoutSeconds));
    pollfd p{fd, POLLIN, 0};
    int ready;
    // Each pass waits only for what is left. Rounding up to whole milliseconds keeps a remaining
    // 0.4 ms from becoming a zero time-out that ends early; once the deadline has passed, poll
    // just checks and returns.
    do {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        fail("poll");
        return std::nullopt;
    }
    if (ready == 0) {
        error = "receive: timed out";
        return std::nullopt;
    }
    Datagram d;
    d.data.resize(maxSize);
    d.from.length = sizeof d.from.address;
    const ssize_t n = ::recvfrom(fd, d.data.data(), d.data.size(), 0,
                                 reinterpret_cast<sockaddr*>(&d.from.address), &d.from.length);
    if (n < 0) {
        fail("recvfrom");
        return std::nullopt;
    }
    // Cuts the buffer to the bytes received; an empty datagram gives an empty string, not nullopt.
    // A datagram longer than `maxSize` has lost its tail by now.
    d.data.resize(static_cast<size_t>(n));
    return d;
}

}  // namespace engine
