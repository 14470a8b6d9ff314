#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "GameServerClient.h"

using Quorrel::GameServer::GameServerFixture;

namespace {

constexpr const char* kRoute = "DozodaZudoActivity/getCurActivityInfo";

/// A client of the slowest kind: a plain socket to the server, and a TLS session over it once
/// `handshake` succeeded.
class SlowClient {
  public:
    SlowClient(int port, SSL_CTX* context) : context(context) {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // A server that never answers fails the test instead of holding it.
        const timeval bound{.tv_sec = 10, .tv_usec = 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected =
            socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~SlowClient() {
        if (ssl != nullptr) SSL_free(ssl);
        if (socket >= 0) ::close(socket);
    }
    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;

    bool connected = false;

    /// The first bytes of a TLS record and no more: the server's handshake waits for the rest.
    bool sendRaw(const std::string& bytes) {
        return ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }

    bool handshake() {
        ssl = SSL_new(context);
        SSL_set_fd(ssl, socket);
        return SSL_connect(ssl) == 1;
    }

    /// Part of a request, in one record per call, as a client that writes a byte at a time.
    bool sendTls(const std::string& bytes) {
        return SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
    }

    /// Whether the server has closed its end: reads what is waiting (a TLS session's tickets, say)
    /// until the end, for up to `waitMs`.
    bool closedByServer(int waitMs) {
        pollfd p{.fd = socket, .events = POLLIN, .revents = 0};
        if (::poll(&p, 1, waitMs) <= 0) return false;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0) return true;
            if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
        }
    }

  private:
    SSL_CTX* context;
    int socket = -1;
    SSL* ssl = nullptr;
};

struct FreeContext {
    void operator()(SSL_CTX* c) const { SSL_CTX_free(c); }
};

std::unique_ptr<SSL_CTX, FreeContext> clientContext(const GameServerFixture& server) {
    std::unique_ptr<SSL_CTX, FreeContext> context(SSL_CTX_new(TLS_client_method()));
    SSL_CTX_load_verify_locations(context.get(), server.caFile().c_str(), nullptr);
    SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
    return context;
}

// A ClientHello's record header and the start of its message: 512 bytes promised, 9 sent.
const std::string kHelloStart("\x16\x03\x01\x02\x00\x01\x00\x01\xfc", 9);
const std::string kHeaderStart = std::string("POST /") + kRoute + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";

class GameServerSlowClients : public ::testing::Test {
  protected:
    // A write to a connection the server has closed fails; it must not end the test program.
    void SetUp() override { std::signal(SIGPIPE, SIG_IGN); }
};

}  // namespace

// Slow clients hold their connections open, some mid-handshake and some mid-request, more than
// the server serves at once; every good client is answered while they wait.
TEST_F(GameServerSlowClients, ThreeHundredHeldConnectionsLeaveGoodRequestsAnswered) {
    GameServerFixture server;
    const auto context = clientContext(server);
    std::vector<std::unique_ptr<SlowClient>> slow;
    for (int i = 0; i < 300; ++i) {
        auto c = std::make_unique<SlowClient>(server.port(), context.get());
        ASSERT_TRUE(c->connected) << i;
        if (i % 3 == 0) {
            ASSERT_TRUE(c->handshake()) << i;
            ASSERT_TRUE(c->sendTls(kHeaderStart)) << i;
        } else {
            ASSERT_TRUE(c->sendRaw(kHelloStart)) << i;
        }
        slow.push_back(std::move(c));
    }

    // Each good request over a connection and handshake of its own, as the game makes them; the
    // client's own bound (10 s a read) is the generous one.
    for (int i = 0; i < 20; ++i) {
        GameServerClient client(server);
        const nlohmann::json result = client.result(kRoute);
        ASSERT_TRUE(result.is_object()) << "request " << i << " while 300 slow clients wait";
    }
    int stillOpen = 0;
    for (auto& c : slow) stillOpen += c->closedByServer(0) ? 0 : 1;
    EXPECT_GT(stillOpen, 0) << "the slow clients were held, not all turned away at once";
}

// The server closes a slow connection at its limit however steadily its bytes arrive: its
// handshake, its request's header and an idle kept-alive wait each have a deadline of their own.
TEST_F(GameServerSlowClients, AClientThatTricklesItsBytesIsClosedAtItsDeadline) {
    GameServerFixture server(
        {.limits = {.handshakeSeconds = 0.3, .requestSeconds = 0.3, .idleSeconds = 0.3}});
    const auto context = clientContext(server);
    enum class Stalls { Handshake, Header, Idle };
    for (const Stalls stalls : {Stalls::Handshake, Stalls::Header, Stalls::Idle}) {
        SlowClient c(server.port(), context.get());
        ASSERT_TRUE(c.connected);
        if (stalls != Stalls::Handshake) {
            ASSERT_TRUE(c.handshake());
        }
        const std::string bytes = stalls == Stalls::Handshake ? kHelloStart : kHeaderStart;
        // A byte every 50 ms, far inside any wait for one read; at most 100 of them (5 s).
        bool closed = false;
        for (size_t sent = 0; sent < 100 && !closed; ++sent) {
            if (stalls == Stalls::Handshake && sent < bytes.size()) c.sendRaw(bytes.substr(sent, 1));
            if (stalls == Stalls::Header && sent < bytes.size()) c.sendTls(bytes.substr(sent, 1));
            closed = c.closedByServer(50);
        }
        EXPECT_TRUE(closed) << "stalled in " << static_cast<int>(stalls);
    }
    const auto lines = server.logLines();
    const auto logged = [&lines](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("closed a connection: its TLS handshake took over 0.3 s"));
    EXPECT_TRUE(logged("closed a connection: its request took over 0.3 s"));

    GameServerClient client(server);
    EXPECT_TRUE(client.result(kRoute).is_object()) << "a good client is served as before";
}
