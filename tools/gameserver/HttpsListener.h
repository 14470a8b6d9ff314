#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/gameserver/ConnectionGuard.h"
#include "tools/gameserver/RequestEndpoint.h"
#include "tools/gameserver/ServerCertificates.h"

namespace httplib {
class SSLServer;
}

namespace Quorrel::GameServer {

/// One request as it reached the listener.
struct RecordedRequest {
    std::string path;
    std::map<std::string, std::string> headers;
    /// The body as received.
    std::string body;
    /// The plain request text inside the envelope; empty when the body was no envelope.
    std::string plain;
};

/// A scripted answer for one route, in place of (or on top of) the route table's own.
struct RequestScript {
    /// 0: every request to the route; N: only the Nth request to it after the script was added.
    int nth = 0;
    /// Waited before anything else (the listener's stop ends the wait early).
    double delaySeconds = 0;
    /// Closes the connection without a complete reply.
    bool drop = false;
    /// The reply's status; the route table's own when unset.
    std::optional<int> status;
    /// The reply body exactly as given (not encrypted).
    std::optional<std::string> rawBody;
    /// The whole plain reply, e.g. {"result": null}, sent encrypted as the server would.
    std::optional<nlohmann::json> plainJson;
    /// With neither body set the route table answers (and changes its state) as usual.
};

/// How a listener runs.
struct ListenerOptions {
    /// 0 asks for a free port.
    int port = 0;
    /// Also log the plain request and reply texts (their secret members hidden).
    bool verbose = false;
    /// Keep the requests for `requests()` (the newest 1000).
    bool record = false;
    /// Answers GET requests by path with a file's bytes (nothing: 404); GET is refused unset.
    std::function<std::optional<std::string>(const std::string& path)> files;
    /// Where log lines go; standard error when unset. Lines never hold the key.
    std::function<void(const std::string&)> log;
    /// How long a client may take, and how many are served at once.
    ConnectionLimits limits;
};

/// An HTTPS listener on 127.0.0.1 only, serving POST "/<route>" through a RequestEndpoint on a
/// thread per connection until it is destroyed, with scripted answers and a record of requests
/// for tests. Slow or silent clients are closed at their limits, so they never keep others
/// waiting.
class HttpsListener {
  public:
    /// Binds at once; throws std::runtime_error when the port cannot be bound.
    HttpsListener(RequestEndpoint& endpoint, const ServerCertificates& certificates, ListenerOptions options);
    ~HttpsListener();
    HttpsListener(const HttpsListener&) = delete;
    HttpsListener& operator=(const HttpsListener&) = delete;

    int port() const { return boundPort; }
    /// "https://127.0.0.1:<port>", the base address the game's client is given.
    std::string baseUrl() const;

    /// Adds a script for `route` (without the leading "/"); a script for the Nth request wins over
    /// one for every request; among equals the newest wins.
    void script(const std::string& route, RequestScript script);
    void clearScripts();
    std::vector<RecordedRequest> requests() const;
    /// The recorded requests whose path is "/" + `route`.
    std::vector<RecordedRequest> requestsTo(const std::string& route) const;
    void clearRequests();

    /// Stops serving and waits for the handler threads; also done by the destructor.
    void stop();

  private:
    struct Scripted {
        RequestScript script;
        int base;  // requests to the route before the script was added
    };
    void serve(const std::string& path, const std::map<std::string, std::string>& headers,
               const std::string& body, int& status, std::string& replyBody, bool& drop);
    std::optional<RequestScript> scriptFor(const std::string& route);
    void log(const std::string& line) const;

    RequestEndpoint& endpoint;
    ListenerOptions options;
    std::unique_ptr<httplib::SSLServer> server;
    // Goes before the server and its TLS context; stop() has closed every connection by then.
    std::unique_ptr<ConnectionGuard> guard;
    int listenSocket = -1;
    int boundPort = -1;
    std::thread thread;

    mutable std::mutex stateLock;
    std::condition_variable stopping;
    bool stopped = false;
    std::map<std::string, std::vector<Scripted>> scripts;
    std::map<std::string, int> counts;
    std::vector<RecordedRequest> recorded;
};

}  // namespace Quorrel::GameServer
