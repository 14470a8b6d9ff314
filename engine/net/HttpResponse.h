#pragma once

#include <map>
#include <string>

namespace engine {

/// Header names and values of a request.
using HttpHeaders = std::map<std::string, std::string>;

/// One request as a transport sends it. The time-out covers the whole exchange.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    HttpHeaders headers;
    double timeoutSeconds = 30;
};

/// Why a request failed; `None` for a reply with a status below 400.
enum class HttpError { None, Timeout, Connect, Tls, Status, Other };

const char* toString(HttpError error);

/// The outcome of a request: a reply, or an error with a readable message. A status of 400 or
/// more is an error of kind `Status` that keeps its code and body.
struct HttpResponse {
    long status = 0;
    std::string body;
    HttpError error = HttpError::None;
    std::string message;

    bool ok() const { return error == HttpError::None; }

    static HttpResponse failure(HttpError error, std::string message);
    /// A reply from the server; turns a status of 400 or more into a `Status` error.
    static HttpResponse reply(long status, std::string body);
};

}  // namespace engine
