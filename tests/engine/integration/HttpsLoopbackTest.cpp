/*
 * Sends real requests from HttpClient to a TLS server on the loopback address and checks the reply
 * or the kind of error. The fixture makes certificates in the engine's data folder and starts the
 * server with them; a test then names the CA file in Settings and calls run(). That starts a
 * coroutine and steps frames in real time until it is done, because the network does not follow
 * the engine's clock. Failures come back as an HttpResponse with an error, never as an exception.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "LoopbackTlsServer.h"
#include "TestCertificates.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/Harness.h"
#include "tests/support/LoopbackNet.h"

using engine::HttpClient;
using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpTransport;
using engine::Settings;
using engine::Task;
using engine::testing::Harness;
using testnet::SilentPort;
using testnet::stepRealtime;

namespace {

// The request is moved into the coroutine, but the transport and the output are only pointed to,
// so the output has to outlive the task.
Task<void> awaitReply(HttpTransport* http, HttpRequest request, std::optional<HttpResponse>* out) {
    *out = co_await http->send(std::move(request));
}

/// A loopback port with nobody listening.
int closedPort() {
    SilentPort taken;
    return taken.port;  // closed again when `taken` goes
}

class HttpsLoopback : public ::testing::Test {
  protected:
    // The order of these members matters: the certificates need the data folder, and the server
    // needs the certificates.
    Harness h{{.scene = ""}};
    TestCertificates certificates{h.dataFolder() / "certs"};
    LoopbackTlsServer server{certificates};
    HttpClient client;

    std::string url(const std::string& route) const {
        return "https://127.0.0.1:" + std::to_string(server.port()) + route;
    }
    HttpResponse run(HttpRequest request, double realSeconds = 10) {
        std::optional<HttpResponse> reply;
        // Declared after reply and so destroyed before it. If the request hangs, the coroutine is
        // gone before the optional it would write to.
        auto task = awaitReply(&client, std::move(request), &reply);
        EXPECT_FALSE(reply) << "a reply never arrives inside the call";
        EXPECT_TRUE(stepRealtime(
            h, [&] { return task.done(); }, realSeconds))
            << "the request hung";
        EXPECT_FALSE(task.failed()) << "an exception escaped to the awaiter";
        // An empty optional becomes an error reply, so a hung request fails the caller's checks
        // without reading a missing value.
        return reply.value_or(HttpResponse::failure(HttpError::Other, "no reply"));
    }
};

}  // namespace

TEST_F(HttpsLoopback, PostSucceedsWithTheGeneratedCaTrustedBySetting) {
    Settings::set(HttpClient::caFileSetting, certificates.caFile().string());
    const HttpResponse r = run({.method = "POST",
                                .url = url("/echo"),
                                .body = R"({"content":"abc"})",
                                .headers = {{"Content-Type", "application/json;charset=utf-8"}}});
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"content":"abc"})");
}

TEST_F(HttpsLoopback, FailuresCompleteWithTheirErrorKind) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<std::string()> target;
        HttpError expected;
        // 0 means that no HTTP answer came at all. A value other than 0 also selects GET and the
        // check of the body.
        long status;
    };
    const auto withCa = [this] { Settings::set(HttpClient::caFileSetting, certificates.caFile().string()); };
    const std::vector<Case> cases = {
        {"status 404", withCa, [this] { return url("/missing"); }, HttpError::Status, 404},
        // Right after a trusted exchange with the same server: nothing of it is reused.
        {"no CA setting", [] { Settings::remove(HttpClient::caFileSetting); },
         [this] { return url("/echo"); }, HttpError::Tls, 0},
        {"CA file missing",
         [this] { Settings::set(HttpClient::caFileSetting, (h.dataFolder() / "absent.pem").string()); },
         [this] { return url("/echo"); }, HttpError::Tls, 0},
        {"refused", withCa, [] { return "https://127.0.0.1:" + std::to_string(closedPort()) + "/"; },
         HttpError::Connect, 0},
    };
    for (const auto& c : cases) {
        // Must run before the request is sent, since it sets or removes the CA file for this case.
        c.arrange();
        const HttpResponse r = run({.method = c.status ? "GET" : "POST", .url = c.target(), .body = "x"});
        EXPECT_EQ(r.error, c.expected) << c.name << ": " << engine::toString(r.error) << " " << r.message;
        EXPECT_EQ(r.status, c.status) << c.name;
        if (c.status) {
            EXPECT_EQ(r.body, "no such route") << "an error status keeps its body";
        }
        EXPECT_FALSE(r.message.empty()) << c.name;
    }
}

TEST_F(HttpsLoopback, ServerThatNeverAnswersTimesOut) {
    Settings::set(HttpClient::caFileSetting, certificates.caFile().string());
    SilentPort silent;
    const auto began = std::chrono::steady_clock::now();
    // The request's own limit of 0.3 s has to end the wait, well before the 5 s after which run()
    // would report a hang. The lower bound of 0.25 s leaves some room for timer differences.
    const HttpResponse r = run({.method = "POST",
                                .url = "https://127.0.0.1:" + std::to_string(silent.port) + "/",
                                .timeoutSeconds = 0.3},
                               5);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_EQ(r.error, HttpError::Timeout) << r.message;
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 3.0);
}

TEST_F(HttpsLoopback, ClientDestroyedMidRequestStillCompletesTheAwaiter) {
    SilentPort silent;
    std::optional<HttpResponse> reply;
    // The client is destroyed when this lambda returns, while the task lives on in the caller. The
    // single step lets the request get under way first. The awaiter must then receive an error
    // reply, or it would stay suspended for good.
    auto task = [&] {
        HttpClient shortLived;
        auto t = awaitReply(&shortLived, {.url = "https://127.0.0.1:" + std::to_string(silent.port) + "/"},
                            &reply);
        h.step();
        return t;
    }();
    ASSERT_TRUE(stepRealtime(
        h, [&] { return task.done(); }, 2));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->error, HttpError::Other);
}

TEST_F(HttpsLoopback, RepliesPastTheSizeBoundFail) {
    Settings::set(HttpClient::caFileSetting, certificates.caFile().string());
    // 1 << 19 is 524288 bytes, half of the 1 << 20 that /big-chunked sends. The bound is
    // inclusive: raised to 1 << 20, it lets the same reply through. The same client serves both,
    // so it picks up the changed setting.
    Settings::set(HttpClient::maxBodySetting, 1 << 19);
    for (const char* route : {"/big", "/big-chunked"}) {
        const HttpResponse r = run({.url = url(route)});
        EXPECT_EQ(r.error, HttpError::TooLarge) << route << ": " << r.message;
        EXPECT_TRUE(r.body.empty()) << route;
    }
    Settings::set(HttpClient::maxBodySetting, 1 << 20);
    EXPECT_EQ(run({.url = url("/big-chunked")}).body.size(), 1u << 20) << "exactly at the bound";
}

TEST_F(HttpsLoopback, RedirectIsAnAnswerNotFollowed) {
    Settings::set(HttpClient::caFileSetting, certificates.caFile().string());
    const HttpResponse r = run({.url = url("/moved")});
    // A 302 counts as a successful exchange, and its status reaches the caller unchanged.
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.status, 302);
}

TEST_F(HttpsLoopback, PlainHttpIsRefusedUnlessTheRequestAllowsIt) {
    // Nobody listens on this port, so the error tells the two outcomes apart: Other means refused
    // before any connection, Connect means it was tried.
    const std::string plain = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
    const HttpResponse refused = run({.url = plain});
    EXPECT_EQ(refused.error, HttpError::Other);
    EXPECT_EQ(refused.message, "only https:// addresses are fetched");
    // The permission covers plain HTTP only; a file address stays refused.
    EXPECT_EQ(run({.url = "file:///etc/hostname", .allowPlainHttp = true}).error, HttpError::Other);
    EXPECT_EQ(run({.url = plain, .allowPlainHttp = true}).error, HttpError::Connect) << "it was tried";
}

TEST_F(HttpsLoopback, CertificateCheckSeesTheVerifiedCertificateAndCanOnlyRefuse) {
    unsigned char* der = nullptr;
    // With a null pointer passed in, i2d_X509 allocates the buffer itself, so it is copied into a
    // string and then released with OPENSSL_free.
    const int length = i2d_X509(certificates.serverCertificate(), &der);
    const std::string expected(reinterpret_cast<char*>(der), static_cast<size_t>(length));
    OPENSSL_free(der);
    int checks = 0;
    std::string seen;
    const auto recording = [&](bool verdict) {
        // The verdict is captured by value because the outer lambda's parameter is gone once it
        // returns. The counter and the copy of the certificate belong to the test and are shared
        // by all three requests.
        return [&, verdict](std::string_view certificate) {
            ++checks;
            seen = certificate;
            return verdict;
        };
    };

    Settings::set(HttpClient::caFileSetting, certificates.caFile().string());
    const HttpResponse accepted =
        run({.method = "POST", .url = url("/echo"), .body = "a", .certificateCheck = recording(true)});
    EXPECT_TRUE(accepted.ok()) << accepted.message;
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(seen, expected) << "the server's own certificate, as DER";

    const HttpResponse refused =
        run({.method = "POST", .url = url("/echo"), .body = "a", .certificateCheck = recording(false)});
    EXPECT_EQ(refused.error, HttpError::Tls) << refused.message;
    EXPECT_EQ(checks, 2) << "a fresh connection, checked again";

    // Without the CA the client's own verification refuses first: the check never runs.
    Settings::remove(HttpClient::caFileSetting);
    const HttpResponse untrusted =
        run({.method = "POST", .url = url("/echo"), .body = "a", .certificateCheck = recording(true)});
    EXPECT_EQ(untrusted.error, HttpError::Tls) << untrusted.message;
    // Still 2 although this callback would have accepted: a true verdict cannot make up for a
    // failed verification.
    EXPECT_EQ(checks, 2);
}
