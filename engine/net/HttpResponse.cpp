/*
 * Names the error kinds, refuses request addresses by their scheme, and builds the two shapes of a
 * response: a failure that carries no status, or a server's reply, which counts as an error from
 * status 400 up.
 */
#include "engine/net/HttpResponse.h"

namespace engine {

const char* toString(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "None";
        case HttpError::Timeout:
            return "Timeout";
        case HttpError::Connect:
            return "Connect";
        case HttpError::Tls:
            return "Tls";
        case HttpError::Status:
            return "Status";
        case HttpError::TooLarge:
            return "TooLarge";
        case HttpError::Other:
            return "Other";
    }
    // Reached only by a value outside the enumerators; with no default in the switch, compilers
    // can warn when a new kind has no case.
    return "Other";
}

std::string addressProblem(const HttpRequest& request) {
    const std::string_view url = request.url;
    if (url.starts_with("https://")) return "";
    if (request.allowPlainHttp && url.starts_with("http://")) return "";
    return request.allowPlainHttp ? "only http:// and https:// addresses are fetched"
                                  : "only https:// addresses are fetched";
}

HttpResponse HttpResponse::failure(HttpError error, std::string message) {
    HttpResponse r;
    r.error = error;
    r.message = std::move(message);
    return r;
}

HttpResponse HttpResponse::reply(long status, std::string body) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    if (status >= 400) {
        r.error = HttpError::Status;
        r.message = "HTTP status " + std::to_string(status);
    }
    return r;
}

}  // namespace engine
