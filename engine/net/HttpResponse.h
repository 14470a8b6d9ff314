#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// Header names and values of a request.
using HttpHeaders = std::map<std::string, std::string>;

/// Looks at the server's certificate (its DER bytes) once the client's own verification has
/// passed; false refuses the connection. It can only refuse: a certificate that verification
/// rejected never reaches it.
using CertificateCheck = std::function<bool(std::string_view der)>;

/// One request as a transport sends it. The time-out covers the whole exchange. Only
/// https:// addresses are fetched unless `allowPlainHttp` is set; redirects are never followed.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    HttpHeaders headers;
    double timeoutSeconds = 30;
    CertificateCheck certificateCheck;
    /// For a service that offers no TLS at all; never for the game's own servers.
    bool allowPlainHttp = false;
};

/// Why a request failed; `None` for a reply with a status below 400. `TooLarge`: the reply
/// passed the bound of the setting "net.maxBodyBytes".
enum class HttpError { None, Timeout, Connect, Tls, Status, TooLarge, Other };

/// The scheme rule of `HttpRequest`: the reason a request's address is refused, or "".
std::string addressProblem(const HttpRequest& request);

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
