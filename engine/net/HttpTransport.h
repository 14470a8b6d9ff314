#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/net/HttpResponse.h"

namespace engine {

/// What game code needs of an HTTP client, so it can be given the real `HttpClient` or a
/// `FakeHttp`. Every request completes on a later frame, never inside the call, and always
/// with a value: failures are `HttpResponse` errors, never exceptions.
class HttpTransport {
  public:
    virtual ~HttpTransport() = default;

    /// Main thread only.
    virtual Task<HttpResponse> send(HttpRequest request) = 0;

    Task<HttpResponse> get(std::string url, HttpHeaders headers = {}, double timeoutSeconds = 30) {
        return send({.method = "GET",
                     .url = std::move(url),
                     .headers = std::move(headers),
                     .timeoutSeconds = timeoutSeconds});
    }
    Task<HttpResponse> post(std::string url, std::string body, HttpHeaders headers = {},
                            double timeoutSeconds = 30) {
        return send({.method = "POST",
                     .url = std::move(url),
                     .body = std::move(body),
                     .headers = std::move(headers),
                     .timeoutSeconds = timeoutSeconds});
    }
};

}  // namespace engine
