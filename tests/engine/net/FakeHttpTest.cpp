/*
 * Checks the fake transport that answers HTTP requests from registered handlers instead of a
 * network. Each test starts a request, steps a Harness and then reads the outcome, because an
 * answer needs an engine frame to arrive. Failures are expected as HttpResponse values, so code
 * that awaits a request needs no exception handling for them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/FakeHttp.h"
#include "engine/testing/Harness.h"

using engine::FakeHttp;
using engine::HttpError;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpTransport;
using engine::Task;
using engine::testing::Harness;

namespace {

// Game-side code sees only the transport, as the online clients will.
Task<void> fetchScore(HttpTransport* http, std::string url, std::optional<HttpResponse>* out) {
    // The url is taken by value, so the coroutine keeps its own copy while it waits. The out
    // pointer is only borrowed, and the optional behind it has to outlive the task.
    std::string body = R"({"level":3})";
    engine::HttpHeaders headers;
    headers["Content-Type"] = "application/json";
    *out = co_await http->post(std::move(url), std::move(body), std::move(headers), 8);
}

}  // namespace

TEST(FakeHttp, AnswersOnALaterFrameThroughTheHandler) {
    Harness h({.scene = ""});
    FakeHttp http;
    http.route("POST", "https://game.test/score", [](const HttpRequest& r) {
        return HttpResponse::reply(200, "echo " + r.body + " " + r.headers.at("Content-Type"));
    });
    std::optional<HttpResponse> reply;
    // The route was registered without "?t=1" and still has to match, so the query plays no part
    // in finding a handler.
    auto task = fetchScore(&http, "https://game.test/score?t=1", &reply);
    EXPECT_FALSE(reply) << "never answered inside the call";
    h.step();
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->ok());
    EXPECT_EQ(reply->body, R"(echo {"level":3} application/json)");
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].timeoutSeconds, 8);
    EXPECT_EQ(http.requests()[0].method, "POST");
}

TEST(FakeHttp, FailuresArriveAsValues) {
    struct Case {
        const char* name;
        FakeHttp::Handler handler;  // null: no route
        HttpError error;
        long status;
    };
    // The case set by hand gives only a status, and the transport has to turn 403 into
    // HttpError::Status itself. Failures that never got an HTTP answer keep status 0.
    const std::vector<Case> cases = {
        {"server error", [](const HttpRequest&) { return HttpResponse::reply(500, "oops"); },
         HttpError::Status, 500},
        {"status set by hand", [](const HttpRequest&) { return HttpResponse{.status = 403}; },
         HttpError::Status, 403},
        {"time-out", [](const HttpRequest&) { return HttpResponse::failure(HttpError::Timeout, "slow"); },
         HttpError::Timeout, 0},
        {"handler throws", [](const HttpRequest&) -> HttpResponse { throw std::runtime_error("bad"); },
         HttpError::Other, 0},
        {"no route", nullptr, HttpError::Connect, 0},
    };
    Harness h({.scene = ""});
    for (const auto& c : cases) {
        // A new transport for each case keeps the routes of earlier cases from answering the one
        // that has none.
        FakeHttp http;
        if (c.handler) http.route("POST", "https://game.test/score", c.handler);
        std::optional<HttpResponse> reply;
        auto task = fetchScore(&http, "https://game.test/score", &reply);
        h.step();
        ASSERT_TRUE(reply) << c.name;
        // Even a handler that throws must not make the awaiting task fail; the exception becomes
        // HttpError::Other.
        EXPECT_FALSE(task.failed()) << c.name;
        EXPECT_EQ(reply->error, c.error) << c.name;
        EXPECT_EQ(reply->status, c.status) << c.name;
        EXPECT_FALSE(reply->message.empty()) << c.name;
    }
}

TEST(FakeHttp, LatencyCountsFrames) {
    Harness h({.scene = ""});
    FakeHttp http;
    http.setLatencyFrames(3);
    http.route("GET", "https://game.test/config",
               [](const HttpRequest&) { return HttpResponse::reply(200, "{}"); });
    auto task = http.get("https://game.test/config");
    // With a latency of 3, two frames leave the request waiting and the third completes it.
    h.step(2);
    EXPECT_FALSE(task.done());
    h.step();
    ASSERT_TRUE(task.done());
    EXPECT_EQ(task.result().body, "{}");
}

// The engine is recreated for every test and on restart; a transport kept across engines
// must follow the current one and never be polled by a dead one.
TEST(FakeHttp, FollowsTheCurrentEngine) {
    FakeHttp http;
    http.route("GET", "https://game.test/a",
               [](const HttpRequest&) { return HttpResponse::reply(200, "a"); });
    for (int round = 0; round < 2; ++round) {
        // The engine ends with each round while the transport and its route stay, so the second
        // request depends on the new engine's frames.
        Harness h({.scene = ""});
        auto task = http.get("https://game.test/a");
        h.step();
        ASSERT_TRUE(task.done()) << "round " << round;
        EXPECT_EQ(task.result().body, "a");
    }
}

TEST(FakeHttp, DestroyedWithARequestWaitingStillAnswersTheAwaiter) {
    Harness h({.scene = ""});
    std::optional<HttpResponse> reply;
    // Declared outside the block so that the suspended coroutine outlives the transport it waits
    // on.
    Task<void> task;
    {
        FakeHttp http;
        http.setLatencyFrames(10);
        task = fetchScore(&http, "https://game.test/score", &reply);
    }
    // One frame is enough although the latency was 10, because destroying the transport ends the
    // wait. With no route registered, an ordinary answer would have been HttpError::Connect, so
    // Other shows where this one came from.
    h.step();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->error, HttpError::Other);
}
