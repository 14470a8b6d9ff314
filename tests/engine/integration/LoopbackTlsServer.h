#pragma once

#include <httplib.h>

#include <thread>

#include "TestCertificates.h"

/// An HTTPS server on 127.0.0.1 and a free port, serving a few fixed routes on its own thread
/// until it is destroyed: "/echo" answers a POST with its body and content type, "/missing"
/// answers 404, "/big" and "/big-chunked" send one MiB (with and without a length), "/moved"
/// redirects to "/echo".
class LoopbackTlsServer {
  public:
    explicit LoopbackTlsServer(const TestCertificates& certificates);
    ~LoopbackTlsServer();
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    int port() const { return boundPort; }

  private:
    httplib::SSLServer server;
    int boundPort = -1;
    std::thread thread;
};
