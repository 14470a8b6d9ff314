#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

namespace Quorrel::GameServer {

/// How long a connection may take over each step before the listener closes it, and how many it
/// keeps open at once.
struct ConnectionLimits {
    /// From the connection's first byte to the end of its TLS handshake.
    double handshakeSeconds = 10;
    /// From a request's first record to the end of its body, and again for writing its reply.
    double requestSeconds = 10;
    /// A kept-alive connection with no request begun is closed after this long.
    double idleSeconds = 1;
    /// Connections served at once (one handler thread each); beyond them a new connection
    /// closes an idle one, else the slowest in its handshake or request.
    std::size_t maxConnections = 256;
};

/// Holds every connection of one TLS listener to its limits, whatever its client does: it follows
/// each connection through its handshake, requests and replies by the TLS library's callbacks,
/// and a watch thread closes the socket of one past its deadline. A request's time runs while its
/// handler works only in the handler's own hands.
class ConnectionGuard {
  public:
    using Log = std::function<void(const std::string&)>;

    /// Installs its callbacks on `context`, which must outlive the guard's connections.
    ConnectionGuard(SSL_CTX* context, ConnectionLimits limits, Log log);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    /// Called on a connection's own thread: its request was read whole and its handler runs.
    static void handling();
    /// ... the handler is done and its reply goes out.
    static void replying();
    /// ... the reply went out; the connection waits for its next request.
    static void replied();

    /// Closes one connection that does nothing useful: the longest idle, else the one nearest its
    /// deadline in its handshake or request. None while every connection is being answered.
    void makeRoom();
    /// Closes every connection, and those that begin later at once (the listener stops).
    void closeAll();
    std::size_t openConnections() const;

  private:
    enum class Phase { Handshake, Idle, Request, Handler, Reply };
    struct Connection {
        ConnectionGuard* guard;
        int socket;
        Phase phase;
        std::chrono::steady_clock::time_point since;
        bool closing = false;
    };

    static void onInfo(const SSL* ssl, int where, int value);
    static void onMessage(int writing, int version, int contentType, const void* buffer, std::size_t length,
                          SSL* ssl, void* guard);
    static void onFree(void* parent, void* connection, CRYPTO_EX_DATA* data, int index, long argl,
                       void* argp);
    static void enter(Phase phase);

    static int connectionIndex();
    static int contextIndex();
    /// The connection served on this thread (each handler thread serves one at a time).
    inline static thread_local Connection* current = nullptr;

    void opened(SSL* ssl);
    void closed(Connection* connection);
    std::chrono::steady_clock::time_point deadline(const Connection& c) const;
    void close(Connection& c, const std::string& why);
    void wake();
    void watch();

    SSL_CTX* const context;
    const ConnectionLimits limits;
    const Log log;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::unordered_set<Connection*> open;
    bool stopping = false;
    bool closingAll = false;
    std::thread watcher;
};

}  // namespace Quorrel::GameServer
