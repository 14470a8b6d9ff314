/*
 * The constructor does all the set-up in a fixed order: it checks the certificate, registers the
 * routes, binds the port on the calling thread and only then starts a second thread to accept
 * connections. Binding first means the port is known, and a bind failure can be thrown to the
 * caller, before that thread exists. The destructor stops the listener and then joins the thread,
 * which uses the server through the captured this and so must end before the members are
 * destroyed.
 */
#include "LoopbackTlsServer.h"

#include <chrono>
#include <stdexcept>

LoopbackTlsServer::LoopbackTlsServer(const TestCertificates& certificates)
    : server(certificates.serverCertificate(), certificates.serverKey()) {
    if (!server.is_valid()) throw std::runtime_error("loopback TLS server: bad certificate or key");
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body, req.get_header_value("Content-Type").c_str());
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such route", "text/plain");
    });
    // One MiB, with its length announced or streamed without one.
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(1 << 20, 'x'), "text/plain");
    });
    server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            // The provider is called repeatedly with a growing offset: sixteen chunks of 64 KiB
            // bring it to 1048576, and the next call ends the stream.
            if (offset >= (1u << 20)) {
                sink.done();
                return true;
            }
            const std::string chunk(64 * 1024, 'x');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    server.Get("/moved",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo", 302); });
    boundPort = server.bind_to_any_port("127.0.0.1");
    if (boundPort <= 0) throw std::runtime_error("loopback TLS server: cannot bind 127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // stop() only reaches a server that has started listening.
    for (int i = 0; i < 500 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

LoopbackTlsServer::~LoopbackTlsServer() {
    server.stop();
    // Destroying a std::thread that is still joinable would terminate the process.
    if (thread.joinable()) thread.join();
}
