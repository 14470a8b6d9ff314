/*
 * Runs an HTTPS server whose POST handler goes through serve(), where a request is optionally
 * recorded, matched against the scripts and then answered by a script or handed to the endpoint.
 * The constructor registers the callbacks before it starts the listening thread, because serving
 * uses them from then on. Scripts, request counts, records and the stop flag are shared between
 * threads and guarded by stateLock, which is not held while the endpoint works. stop() wakes
 * delayed replies, closes connections and joins the thread.
 */
#include "tools/gameserver/HttpsListener.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/gameserver/ConnectionThreads.h"
#include "tools/gameserver/SecretMembers.h"

namespace Quorrel::GameServer {
namespace {

constexpr size_t kRecordedMax = 1000;
constexpr const char* kLoopback = "127.0.0.1";
// A client keeps one connection for as many requests as it likes within the idle limit.
constexpr size_t kRequestsPerConnection = 100000;
// Room for a burst of new connections while the one accepting thread hands them out.
constexpr int kBacklog = 512;

}  // namespace

HttpsListener::HttpsListener(RequestEndpoint& endpoint, const ServerCertificates& certificates,
                             ListenerOptions options)
    : endpoint(endpoint),
      options(std::move(options)),
      server(
          std::make_unique<httplib::SSLServer>(certificates.serverCertificate(), certificates.serverKey())) {
    if (!server->is_valid())
        throw std::runtime_error("game server: the certificate or its key cannot be used");
    // httplib refuses a larger body itself with 413, before reading it.
    server->set_payload_max_length(endpoint.maxBodyBytes());
    // Replies leave in more than one write: without this each waits for the client's delayed
    // acknowledgement, some 40 ms. The guard sets it on every connection as well.
    server->set_tcp_nodelay(true);
    server->set_keep_alive_max_count(kRequestsPerConnection);
    // The guard closes idle connections at their limit; the library's own wait is no longer.
    server->set_keep_alive_timeout(
        static_cast<time_t>(std::max(1.0, std::ceil(this->options.limits.idleSeconds))));
    // The guard needs the server's TLS context, so it is made only after is_valid() has passed.
    guard = std::make_unique<ConnectionGuard>(server->ssl_context(), this->options.limits,
                                              [this](const std::string& line) { log(line); });
    // The library calls this when listening begins and deletes the queue it gets.
    server->new_task_queue = [this] {
        return new ConnectionThreads(this->options.limits.maxConnections, [this] { guard->makeRoom(); });
    };
    // This callback replaces the library's default, hence the explicit call to it; it is also
    // where the listening descriptor becomes known, which the second listen() below needs.
    server->set_socket_options([this](int socket) {
        httplib::default_socket_options(socket);
        listenSocket = socket;
    });
    server->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        ConnectionGuard::replied();
        log(req.method + " " + req.path + " " + std::to_string(res.status));
    });
    server->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        ConnectionGuard::handling();
        std::map<std::string, std::string> headers;
        // A header sent more than once keeps the last value met here, since the map holds one per
        // name.
        for (const auto& [name, value] : req.headers) headers[name] = value;
        int status = 200;
        std::string body;
        bool drop = false;
        serve(req.path, headers, req.body, status, body, drop);
        if (drop) {
            // A reply that promises a body and ends the connection before it: the client sees a
            // broken exchange, as from a server that went away.
            res.set_content_provider(64, "application/octet-stream",
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
        } else {
            res.status = status;
            res.set_content(body, status < 400 ? "text/plain;charset=utf-8" : "text/plain");
        }
        ConnectionGuard::replying();
    });
    if (this->options.files) {
        server->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            ConnectionGuard::handling();
            const std::optional<std::string> bytes = this->options.files(req.path);
            if (!bytes) {
                res.status = 404;
                res.set_content("no such file", "text/plain");
            } else {
                res.set_content(*bytes, "application/octet-stream");
            }
            ConnectionGuard::replying();
        });
    }
    const int wanted = this->options.port;
    if (wanted == 0) {
        boundPort = server->bind_to_any_port(kLoopback);
    } else {
        boundPort = server->bind_to_port(kLoopback, wanted) ? wanted : -1;
    }
    // Both branches leave a positive port or -1. The throw comes before the thread starts, so no
    // joinable thread is left to be destroyed.
    if (boundPort <= 0)
        throw std::runtime_error("game server: cannot bind 127.0.0.1:" + std::to_string(wanted));
    // The library listens with a backlog of 5: a burst of clients would have their connections
    // dropped and retried a second later. Listening again only widens the queue.
    if (listenSocket >= 0) ::listen(listenSocket, kBacklog);
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() only reaches a server that has started listening.
    for (int i = 0; i < 500 && !server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

HttpsListener::~HttpsListener() {
    stop();
}

// May run twice, by a caller and then by the destructor: joinable() is false the second time.
// `stopped` is set under the lock so that a delayed reply cannot check it and then miss the
// wake-up, which would hold up stopping for the whole delay.
void HttpsListener::stop() {
    {
        std::lock_guard<std::mutex> hold(stateLock);
        stopped = true;
    }
    stopping.notify_all();
    if (server) server->stop();
    // Whatever a client still holds open ends now, not at its limit.
    if (guard) guard->closeAll();
    if (thread.joinable()) thread.join();
}

std::string HttpsListener::baseUrl() const {
    return std::string("https://") + kLoopback + ":" + std::to_string(boundPort);
}

void HttpsListener::script(const std::string& route, RequestScript s) {
    std::lock_guard<std::mutex> hold(stateLock);
    // `base` makes nth relative: with 4 requests already counted, nth = 1 matches the fifth, as 5
    // - 4 = 1.
    scripts[route].push_back({.script = std::move(s), .base = counts[route]});
}

void HttpsListener::clearScripts() {
    std::lock_guard<std::mutex> hold(stateLock);
    scripts.clear();
}

std::vector<RecordedRequest> HttpsListener::requests() const {
    std::lock_guard<std::mutex> hold(stateLock);
    return recorded;
}

std::vector<RecordedRequest> HttpsListener::requestsTo(const std::string& route) const {
    std::lock_guard<std::mutex> hold(stateLock);
    std::vector<RecordedRequest> out;
    for (const auto& r : recorded)
        if (r.path == "/" + route) out.push_back(r);
    return out;
}

void HttpsListener::clearRequests() {
    std::lock_guard<std::mutex> hold(stateLock);
    recorded.clear();
}

std::optional<RequestScript> HttpsListener::scriptFor(const std::string& route) {
    std::lock_guard<std::mutex> hold(stateLock);
    // Counted even when the route has no script, so that one added later gets the right base.
    const int count = ++counts[route];
    const auto it = scripts.find(route);
    if (it == scripts.end()) return std::nullopt;
    const Scripted* every = nullptr;
    // Going from newest to oldest, a matching Nth script returns at once, while one for every
    // request is only remembered, as an older Nth script may still win. With nth = 2 and nth = 0
    // added on a fresh route, request 1 gets the second script, request 2 the first and request 3
    // the second again.
    for (auto s = it->second.rbegin(); s != it->second.rend(); ++s) {
        if (s->script.nth > 0 && count - s->base == s->script.nth) return s->script;
        if (s->script.nth == 0 && every == nullptr) every = &*s;
    }
    if (every != nullptr) return every->script;
    return std::nullopt;
}

void HttpsListener::serve(const std::string& path, const std::map<std::string, std::string>& headers,
                          const std::string& body, int& status, std::string& replyBody, bool& drop) {
    const std::string route = path.empty() ? path : path.substr(1);
    if (options.record) {
        RecordedRequest r{.path = path, .headers = headers, .body = body};
        try {
            r.plain = endpoint.envelope().openText(body);
        } catch (const EnvelopeError&) {
        }
        // The lock ends with this block; scriptFor() below takes the same mutex, which one thread
        // must not lock twice.
        std::lock_guard<std::mutex> hold(stateLock);
        if (recorded.size() >= kRecordedMax) recorded.erase(recorded.begin());
        recorded.push_back(std::move(r));
    }

    const std::optional<RequestScript> scripted = scriptFor(route);
    if (scripted && scripted->delaySeconds > 0) {
        // wait_for releases the lock while it waits, so other requests and callers go on during
        // the delay; the predicate ends it at once if stop() came first.
        std::unique_lock<std::mutex> hold(stateLock);
        stopping.wait_for(hold, std::chrono::duration<double>(scripted->delaySeconds),
                          [this] { return stopped; });
    }
    // A drop wins over a scripted body or status, and the endpoint is not called, so the rules'
    // state stays as it was for a retry.
    if (scripted && scripted->drop) {
        drop = true;
        log("dropped " + path);
        return;
    }
    // A script with a body also bypasses the endpoint; rawBody wins when both are set, and without
    // a status the reply is 200.
    if (scripted && (scripted->rawBody || scripted->plainJson)) {
        status = scripted->status.value_or(200);
        replyBody =
            scripted->rawBody ? *scripted->rawBody : endpoint.envelope().seal(scripted->plainJson->dump());
        if (options.verbose)
            log("scripted reply " + path + " " +
                SecretMembers::hidden(scripted->rawBody ? *scripted->rawBody : scripted->plainJson->dump()));
        return;
    }

    RequestOutcome outcome = endpoint.handle(path, body);
    if (options.verbose) {
        if (!outcome.plainRequest.empty())
            log("request " + path + " " + SecretMembers::hidden(outcome.plainRequest));
        log("reply " + path + " " +
            SecretMembers::hidden(outcome.plainReply.empty() ? outcome.body : outcome.plainReply));
    } else if (outcome.status >= 400) {
        log("refused " + path + ": " + outcome.body);
    }
    // A script with only a status changes what the client sees, not what happened: with 500 the
    // endpoint has still handled the request, and its body is sent.
    status = scripted && scripted->status ? *scripted->status : outcome.status;
    replyBody = std::move(outcome.body);
}

// Runs on connection threads, so options.log has to bear simultaneous calls.
void HttpsListener::log(const std::string& line) const {
    if (options.log) {
        options.log(line);
    } else {
        std::fprintf(stderr, "gameserver: %s\n", line.c_str());
    }
}

}  // namespace Quorrel::GameServer
