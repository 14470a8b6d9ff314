#pragma once

#include <memory>

#include "engine/core/ServiceHook.h"
#include "engine/net/HttpTransport.h"

namespace engine {

/// HTTPS (and plain HTTP where a request allows it) over libcurl's multi interface, moved on
/// once a frame in the engine's service step, so nothing blocks the main thread. Certificates
/// are always verified; a PEM file named by the setting "net.caFile" is trusted besides the
/// system's authorities (the loopback servers of tests use it). Replies are bounded by the
/// setting "net.maxBodyBytes"; redirects are never followed.
class HttpClient : public HttpTransport {
  public:
    /// The setting that names an extra CA file. Its value is never logged.
    static constexpr const char* caFileSetting = "net.caFile";
    /// The setting that bounds a reply body, in bytes; 16 MiB when unset.
    static constexpr const char* maxBodySetting = "net.maxBodyBytes";
    static constexpr long long defaultMaxBodyBytes = 16LL * 1024 * 1024;

    HttpClient();
    /// Requests still running complete with an `Other` error on the next frame.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts the request now, or the first request in the first frame after libcurl is
    /// loaded; the reply arrives in a later frame's service step. Without a running engine it
    /// fails at once.
    Task<HttpResponse> send(HttpRequest request) override;
    /// Requests started and not yet completed.
    size_t pending() const;

  private:
    struct Impl;
    std::shared_ptr<Impl> impl;
    ServiceHook hook;
};

}  // namespace engine
