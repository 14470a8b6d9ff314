#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ServiceHook.h"
#include "engine/net/HttpTransport.h"

namespace engine {

/// An in-process stand-in for the network: requests go to handlers registered by method and
/// URL, and the answer arrives after a number of frames (one by default), never inside the call.
/// Logic tests give it to game code in place of `HttpClient`. It keeps the client's address
/// rule; certificate checks are recorded with the request but never run.
class FakeHttp : public HttpTransport {
  public:
    /// Answers a request; a status of 400 or more becomes a `Status` error as from the network.
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    FakeHttp();
    ~FakeHttp() override;
    FakeHttp(const FakeHttp&) = delete;
    FakeHttp& operator=(const FakeHttp&) = delete;

    /// Routes `method` requests for `url` (compared without its query) to `handler`, replacing
    /// an earlier route. Unrouted requests fail as refused connections.
    void route(std::string method, std::string url, Handler handler);
    /// Frames between a request and its answer (at least one).
    void setLatencyFrames(int frames);

    Task<HttpResponse> send(HttpRequest request) override;

    /// Every request sent so far, in order.
    const std::vector<HttpRequest>& requests() const { return sent; }
    size_t pending() const { return waiting.size(); }

  private:
    struct Waiting {
        HttpRequest request;
        int framesLeft;
        TaskCompletionSource<HttpResponse> done;
    };
    void poll();

    std::map<std::pair<std::string, std::string>, Handler> routes;
    std::vector<HttpRequest> sent;
    std::vector<Waiting> waiting;
    int latency = 1;
    ServiceHook hook;
};

}  // namespace engine
