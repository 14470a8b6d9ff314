#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Task.h"
#include "engine/net/HttpResponse.h"
#include "foundation/data/JsonMapper.h"

namespace Vastrel {

/// A request that did not reach an answer: no connection, time-out, TLS, a reply past the size
/// bound, or a status of 400 or above. The log line before it says which.
class NetworkError : public std::runtime_error {
  public:
    NetworkError() : std::runtime_error("Network PostJson Error") {}
};

/// The encrypted JSON transport to one server: each request object is encrypted whole with the
/// traffic key and posted inside {"content": cipher}; each reply body is cipher text decrypted
/// back to JSON text, which the caller parses. Requests go through the game's one shared HTTP
/// transport, several at a time if need be; a failure leaves the object usable. Plain traffic
/// is logged in debug builds only, the key never.
class Network {
  public:
    /// The setting that shortens every time-out to at most this many seconds (tests).
    static constexpr const char* timeoutCapSetting = "net.timeoutCapSeconds";

    Network(std::string key, std::string serverUrl, bool isDebug);

    /// Writes `o` as compact JSON in its members' order, then as the text overload.
    engine::Task<std::string> Send(std::string route, Data::Json o, int timeout);
    /// The decrypted reply to `msg` posted at `serverUrl` + "/" + `route`. Fails with
    /// NetworkError, or with the cipher's error for a reply that does not decrypt.
    engine::Task<std::string> Send(std::string route, std::string msg, double timeout);
    /// The raw reply body to an envelope posted at `uri`; fails with NetworkError.
    engine::Task<std::string> PostJson(std::string uri, std::string postData, double timeout);

    std::string GetServerUrl() const { return serverUrl; }

  private:
    /// The reply as it came, its status kept for the log; only answers reach the caller.
    static engine::Task<engine::HttpResponse> Exchange(std::string uri, std::string postData, double timeout,
                                                       bool withCertHandler);

    const std::string key;
    const std::string serverUrl;
    const bool isDebug;
};

}  // namespace Vastrel
