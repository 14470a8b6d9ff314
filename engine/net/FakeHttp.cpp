/*
 * Holds requests in a waiting list that the frame hook counts down, then answers them from the
 * route table. send() queues a request; poll() moves the due ones out, computes their answers and
 * completes them in the order they were sent. Requests still queued at destruction are failed
 * through a posted main-thread call.
 */
#include "engine/net/FakeHttp.h"

#include <algorithm>
#include <exception>

#include "engine/core/MainThread.h"

namespace engine {
namespace {

std::string withoutQuery(const std::string& url) {
    return url.substr(0, url.find('?'));
}

}  // namespace

FakeHttp::FakeHttp() : hook([this] { poll(); }) {}

FakeHttp::~FakeHttp() {
    // Whoever still waits hears about it in the next frame rather than never.
    for (auto& w : waiting) {
        MainThread::post([tcs = w.done] {
            auto copy = tcs;
            copy.setResult(HttpResponse::failure(HttpError::Other, "the HTTP stand-in was closed"));
        });
    }
}

void FakeHttp::route(std::string method, std::string url, Handler handler) {
    routes[{std::move(method), withoutQuery(url)}] = std::move(handler);
}

void FakeHttp::setLatencyFrames(int frames) {
    latency = std::max(1, frames);
}

Task<HttpResponse> FakeHttp::send(HttpRequest request) {
    // Recorded before anything can fail, so requests() also lists those refused for want of an
    // engine.
    sent.push_back(request);
    Waiting w{std::move(request), latency, {}};
    auto task = w.done.task();
    if (!hook.ensureInstalled()) {
        w.done.setResult(
            HttpResponse::failure(HttpError::Other, "no engine is running to carry the request"));
        return task;
    }
    waiting.push_back(std::move(w));
    return task;
}

void FakeHttp::poll() {
    std::vector<Waiting> due;
    for (auto it = waiting.begin(); it != waiting.end();) {
        // With latency 1 the first poll after send() takes 1 to 0 and the request is due; with 3,
        // the third poll does.
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    // Answers are computed first and delivered after, since an awaiter resumed here may send
    // again or destroy this object.
    std::vector<std::pair<TaskCompletionSource<HttpResponse>, HttpResponse>> answers;
    // waiting is no longer being iterated here, so a handler may call send() without invalidating
    // an iterator.
    for (auto& w : due) {
        auto route = routes.find({w.request.method, withoutQuery(w.request.url)});
        HttpResponse response;
        // The address rule is tested ahead of the route, so a routed URL that breaks it still
        // fails.
        if (auto problem = addressProblem(w.request); !problem.empty()) {
            response = HttpResponse::failure(HttpError::Other, std::move(problem));
        } else if (route == routes.end()) {
            response = HttpResponse::failure(
                HttpError::Connect, "no handler for " + w.request.method + " " + withoutQuery(w.request.url));
        } else {
            try {
                response = route->second(w.request);
                // A handler's own failure passes through unchanged; only an ok response is rebuilt
                // from its status and body.
                if (response.ok()) response = HttpResponse::reply(response.status, std::move(response.body));
            } catch (const std::exception& e) {
                response =
                    HttpResponse::failure(HttpError::Other, std::string("handler failed: ") + e.what());
            }
        }
        answers.emplace_back(w.done, std::move(response));
    }
    for (auto& [tcs, response] : answers) tcs.setResult(std::move(response));
}

}  // namespace engine
