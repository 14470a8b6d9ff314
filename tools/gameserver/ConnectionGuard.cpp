/*
 * Tracks the TLS connections of a listener and shuts the socket of one that overstays its step.
 * OpenSSL's callbacks create a record at handshake start, move it to idle and then to request, and
 * drop it when the SSL object is freed; the handler thread itself reports the handler and reply
 * steps through a thread-local pointer. A watch thread sleeps until the nearest deadline. Phase,
 * start time and the set of open records are shared between these threads and are changed under
 * lock.
 */
#include "tools/gameserver/ConnectionGuard.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>

namespace Quorrel::GameServer {
namespace {

using Clock = std::chrono::steady_clock;

std::string over(const char* what, double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return std::string(what) + " took over " + text + " s";
}

Clock::duration seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, s)));
}

}  // namespace

int ConnectionGuard::connectionIndex() {
    // Registered once per process, however many guards there are; onFree then also runs for SSL
    // objects that have no record, with a null pointer.
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, &ConnectionGuard::onFree);
    return index;
}

int ConnectionGuard::contextIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

ConnectionGuard::ConnectionGuard(SSL_CTX* context, ConnectionLimits limits, Log log)
    : context(context), limits(limits), log(std::move(log)) {
    connectionIndex();
    SSL_CTX_set_ex_data(context, contextIndex(), this);
    SSL_CTX_set_info_callback(context, &ConnectionGuard::onInfo);
    SSL_CTX_set_msg_callback(context, &ConnectionGuard::onMessage);
    SSL_CTX_set_msg_callback_arg(context, this);
    watcher = std::thread([this] { watch(); });
}

ConnectionGuard::~ConnectionGuard() {
    {
        std::lock_guard<std::mutex> hold(lock);
        // Set under the lock, so the watcher cannot miss it between testing stopping and going to
        // sleep.
        stopping = true;
    }
    changed.notify_all();
    watcher.join();
    SSL_CTX_set_info_callback(context, nullptr);
    SSL_CTX_set_msg_callback(context, nullptr);
    SSL_CTX_set_ex_data(context, contextIndex(), nullptr);
    // The listener has served its last connection before its guard goes; any left would call back
    // into a guard that is gone.
    std::lock_guard<std::mutex> hold(lock);
    // With no guard to ask, onFree deletes such a record itself.
    for (Connection* c : open) c->guard = nullptr;
}

void ConnectionGuard::onInfo(const SSL* ssl, int where, int) {
    if ((where & SSL_CB_HANDSHAKE_START) != 0) {
        auto* guard =
            static_cast<ConnectionGuard*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), contextIndex()));
        if (guard != nullptr && SSL_get_ex_data(ssl, connectionIndex()) == nullptr)
            guard->opened(const_cast<SSL*>(ssl));
    }
    if ((where & SSL_CB_HANDSHAKE_DONE) != 0) {
        auto* c = static_cast<Connection*>(SSL_get_ex_data(ssl, connectionIndex()));
        if (c == nullptr || c->guard == nullptr) return;
        {
            std::lock_guard<std::mutex> hold(c->guard->lock);
            // A later handshake end must not throw a connection that is in its handler or reply
            // back to idle.
            if (c->phase != Phase::Handshake) return;
            c->phase = Phase::Idle;
            c->since = Clock::now();
        }
        // The new deadline may be nearer than the one the watcher sleeps toward: with the
        // defaults, a handshake begun at 0 s is due at 10 s, but if it ends at 0.2 s the idle time
        // runs out at 1.2 s.
        c->guard->wake();
    }
}

void ConnectionGuard::onMessage(int writing, int, int contentType, const void*, std::size_t, SSL* ssl,
                                void*) {
    // A record's header read after the handshake is the first of a request's bytes that count:
    // an idle connection has begun its next request.
    if (writing != 0 || contentType != SSL3_RT_HEADER) return;
    auto* c = static_cast<Connection*>(SSL_get_ex_data(ssl, connectionIndex()));
    if (c == nullptr || c->guard == nullptr) return;
    std::lock_guard<std::mutex> hold(c->guard->lock);
    // Later records of a request leave since alone, so sending it in small pieces gains no time.
    if (c->phase != Phase::Idle) return;
    c->phase = Phase::Request;
    c->since = Clock::now();
}

void ConnectionGuard::onFree(void*, void* connection, CRYPTO_EX_DATA*, int, long, void*) {
    auto* c = static_cast<Connection*>(connection);
    if (c == nullptr) return;
    // Keeps enter() on this thread from using a deleted record.
    if (current == c) current = nullptr;
    if (c->guard != nullptr) {
        c->guard->closed(c);
    } else {
        delete c;
    }
}

void ConnectionGuard::opened(SSL* ssl) {
    const int socket = SSL_get_fd(ssl);
    if (socket < 0) return;
    // Replies go out in more than one write; none may wait for the client's delayed acknowledgement.
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto* c =
        new Connection{.guard = this, .socket = socket, .phase = Phase::Handshake, .since = Clock::now()};
    {
        std::lock_guard<std::mutex> hold(lock);
        open.insert(c);
        // closeAll has already walked the set, so a latecomer is shut here.
        if (closingAll) close(*c, "");
    }
    SSL_set_ex_data(ssl, connectionIndex(), c);
    current = c;
    wake();
}

void ConnectionGuard::closed(Connection* c) {
    {
        std::lock_guard<std::mutex> hold(lock);
        // Out of the set before the delete: watch() and makeRoom() follow its pointers under this
        // lock.
        open.erase(c);
    }
    delete c;
}

void ConnectionGuard::enter(Phase phase) {
    Connection* c = current;
    if (c == nullptr || c->guard == nullptr) return;
    {
        std::lock_guard<std::mutex> hold(c->guard->lock);
        c->phase = phase;
        c->since = Clock::now();
    }
    // A handler has no deadline, so there is nothing new for the watcher to wait for.
    if (phase != Phase::Handler) c->guard->wake();
}

void ConnectionGuard::handling() {
    enter(Phase::Handler);
}

void ConnectionGuard::replying() {
    enter(Phase::Reply);
}

void ConnectionGuard::replied() {
    enter(Phase::Idle);
}

Clock::time_point ConnectionGuard::deadline(const Connection& c) const {
    switch (c.phase) {
        case Phase::Handshake:
            return c.since + seconds(limits.handshakeSeconds);
        case Phase::Idle:
            return c.since + seconds(limits.idleSeconds);
        case Phase::Request:
        case Phase::Reply:
            return c.since + seconds(limits.requestSeconds);
        case Phase::Handler:
            break;
    }
    return Clock::time_point::max();
}

void ConnectionGuard::close(Connection& c, const std::string& why) {
    // Under the lock, and the connection still open: its socket is not yet closed, so the number
    // cannot belong to another connection. The reads and writes of its thread fail at once.
    ::shutdown(c.socket, SHUT_RDWR);
    // The record stays in the set until its SSL object is freed; the flag keeps the watcher from
    // finding it overdue again and again.
    c.closing = true;
    // log runs with the lock held, so it must not call back into the guard's locking methods.
    if (!why.empty() && log) log("closed a connection: " + why);
}

void ConnectionGuard::wake() {
    changed.notify_one();
}

void ConnectionGuard::makeRoom() {
    std::lock_guard<std::mutex> hold(lock);
    Connection* idle = nullptr;
    Connection* slow = nullptr;
    for (Connection* c : open) {
        if (c->closing) continue;
        if (c->phase == Phase::Idle) {
            if (idle == nullptr || c->since < idle->since) idle = c;
        } else if (c->phase == Phase::Handshake || c->phase == Phase::Request) {
            // Compares deadlines, not start times, as the two limits can differ: a handshake begun
            // at 0 s with 20 s allowed is due at 20, a request begun at 5 s with 10 s allowed at
            // 15, and the request goes.
            if (slow == nullptr || deadline(*c) < deadline(*slow)) slow = c;
        }
    }
    if (idle != nullptr) {
        close(*idle, "");
    } else if (slow != nullptr) {
        close(*slow, slow->phase == Phase::Handshake
                         ? "its handshake was slowest when the connections were full"
                         : "its request was slowest when the connections were full");
    }
}

void ConnectionGuard::closeAll() {
    std::lock_guard<std::mutex> hold(lock);
    closingAll = true;
    for (Connection* c : open)
        if (!c->closing) close(*c, "");
}

std::size_t ConnectionGuard::openConnections() const {
    std::lock_guard<std::mutex> hold(lock);
    return open.size();
}

void ConnectionGuard::watch() {
    std::unique_lock<std::mutex> hold(lock);
    while (!stopping) {
        const auto now = Clock::now();
        auto next = Clock::time_point::max();
        for (Connection* c : open) {
            if (c->closing) continue;
            const auto due = deadline(*c);
            if (due > now) {
                next = std::min(next, due);
                continue;
            }
            switch (c->phase) {
                case Phase::Handshake:
                    close(*c, over("its TLS handshake", limits.handshakeSeconds));
                    break;
                case Phase::Request:
                    close(*c, over("its request", limits.requestSeconds));
                    break;
                case Phase::Reply:
                    close(*c, over("its reply", limits.requestSeconds));
                    break;
                // Idle alone gets here, since a handler's deadline of max is not reached; it
                // closes without a log line.
                default:
                    close(*c, "");
                    break;
            }
        }
        if (next == Clock::time_point::max()) {
            changed.wait(hold);
        } else {
            changed.wait_until(hold, next);
        }
    }
}

}  // namespace Quorrel::GameServer
