#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Task.h"
#include "engine/net/HttpResponse.h"

namespace Vastrel {

/// A plain GET that reached no usable body: no connection, time-out, TLS, a status of 400 or
/// above, or a body past "net.maxBodyBytes". The log line before it names the address.
class DownloadError : public std::runtime_error {
  public:
    DownloadError() : std::runtime_error("Network Get Error") {}
};

/// Plain HTTPS downloads through the game's shared transport, without the server envelope.
/// Each request carries its own certificate handler. Main thread only; requests may overlap.
class Downloader {
  public:
    /// The body of `uri`; fails with DownloadError after logging why.
    static engine::Task<std::string> Get(std::string uri, int timeout);
    /// Fetches `uri` and puts it at `filePathName` whole or not at all: the bytes go to a
    /// temporary file beside it that is renamed over the old file, so a cut transfer or a
    /// failed write leaves the old file (or none) in place. Missing folders are made. A path
    /// without "/" fails after the fetch. Never skips a file already present.
    static engine::Task<void> Download(std::string uri, int timeout, std::string filePathName);

    /// The GET request of both facilities: the time-out (shortened by the transport's test cap)
    /// and a fresh certificate handler.
    static engine::HttpRequest MakeRequest(const std::string& uri, double timeout);
    /// The reply's error text, or "" when the reply is usable; a body past the size bound is an
    /// error even when the transport let it through.
    static std::string ProblemOf(const engine::HttpResponse& reply);
};

}  // namespace Vastrel
