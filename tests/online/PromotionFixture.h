/*
 * Gives the cross-promotion tests a common base: a fake server in the process, a freshly reset
 * client and a few helpers. Tests register replies with answer and serveCreative, call update to
 * run one exchange with the server, and use requested to see what was asked for. EventSpy counts
 * analytics events beside that. Transport and client are global, so SetUp installs and configures
 * them and TearDown removes them again.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ServerStandIn.h"
#include "engine/core/Log.h"
#include "foundation/analytics/TrackEventMng.h"
#include "online/CrossPromotion.h"

using engine::testing::Harness;

namespace promo {

constexpr const char* kApi = "https://127.0.0.1:18001";
constexpr const char* kRes = "https://res.example.org/crosspromotion/blockad";

inline Quorrel::AdInfo ad(std::string toApp, std::string placement, std::string adName, float eCPM) {
    Quorrel::AdInfo a;
    a.toApp = std::move(toApp);
    a.placement = std::move(placement);
    a.adName = std::move(adName);
    a.eCPM = eCPM;
    return a;
}

// Reads a whole file from the fixtures folder as bytes. A file that can't be opened gives an empty
// string and no error.
inline std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QUORREL_TESTS_DIR) + "/online/fixtures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// Counts analytics-bus events of some types while it lives.
struct EventSpy {
    std::map<std::string, int> counts;
    std::vector<std::string> types;
    // Registers one listener per watched type. The spy has to be destroyed before the bus could
    // call it again, as the listeners hold its address.
    explicit EventSpy(std::vector<std::string> watched) : types(std::move(watched)) {
        for (const std::string& type : types)
            Vastrel::Track::TrackEventMng::Instance().AddEventListener(type, listener(type));
    }
    ~EventSpy() {
        // Removal works with a newly built listener because it has the same key as the registered
        // one: this object plus "spy:" and the type.
        for (const std::string& type : types)
            Vastrel::Track::TrackEventMng::Instance().RemoveEventListener(type, listener(type));
    }
    // A copy would have another address, and its destructor would try to remove listeners that
    // were never added for it.
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;
    Vastrel::Track::TrackListener listener(const std::string& type) {
        return Vastrel::Track::TrackListener::keyed(this, "spy:" + type,
                                                    [this, type](auto&) { ++counts[type]; });
    }
    // Looks up without inserting, so a type that has not fired reads as 0 and the map stays
    // unchanged.
    int operator[](const std::string& type) const {
        const auto it = counts.find(type);
        return it == counts.end() ? 0 : it->second;
    }
};

/// A promotion server in the process (the shared transport replaced by a FakeHttp) and the
/// client configured for it, with a fresh data folder.
class PromotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Vastrel::Util::SetHttpTransport(http);
        engine::Log::clearMemory();
        // Drops the previous test's client before Init, so the configuration and seed source below
        // land on a new one.
        Quorrel::CrossPromotion::ResetForTest();
        client().Init(Quorrel::CrossPromotionConfig("user-1", "Quorrel", true));
        // A generator with a fixed start makes seeded choices repeat from run to run. The lambda
        // owns it and is mutable, so successive calls return successive numbers.
        client().crossPromotionLogic.seedSource = [gen = std::mt19937(11)]() mutable {
            return static_cast<int>(gen());
        };
    }
    void TearDown() override {
        Vastrel::Util::SetHttpTransport(nullptr);
        Quorrel::CrossPromotion::ResetForTest();
    }
    static Quorrel::CrossPromotion& client() { return Quorrel::CrossPromotion::Instance(); }
    std::filesystem::path folder() const { return client().config.LocalPathName(); }

    /// Answers a route with {"result": <result>} in cipher.
    void answer(const std::string& route, const std::string& result) {
        // The result is inserted as raw JSON, so a text value needs its own quotes: "[]" gives
        // {"result":[]}. Unlike creatives, this reply is encrypted.
        http->route("POST", std::string(kApi) + "/CrossPromotion/" + route,
                    [result](const engine::HttpRequest&) {
                        return engine::HttpResponse::reply(
                            200, ServerStandIn::encrypt("{\"result\":" + result + "}"));
                    });
    }
    // Serves the body as plain bytes with any status, so tests can also stage a failed download.
    void serveCreative(const std::string& adName, long status, std::string body) {
        http->route(
            "GET", std::string(kRes) + "/android/" + adName,
            [status, body](const engine::HttpRequest&) { return engine::HttpResponse::reply(status, body); });
    }
    /// Runs one server update to its end.
    void update() {
        auto task = client().UpdateServerInfo();
        // Stops this helper alone if the update does not finish; the test itself carries on.
        ASSERT_TRUE(finish(h, task));
    }
    // Lists the last path segment of the requests with this method, in sending order. "POST" thus
    // selects calls to the server and "GET" the downloads of creatives.
    std::vector<std::string> requested(const std::string& method) const {
        std::vector<std::string> urls;
        for (const auto& r : http->requests())
            if (r.method == method) urls.push_back(r.url.substr(r.url.rfind('/') + 1));
        return urls;
    }

    // Members are built before SetUp runs, so these settings are in place when the client is
    // initialised.
    Harness h{{.settings = {{"store", "GP"},
                            {"CrossPromotion.ServerApiUrlTest", kApi},
                            {"CrossPromotion.ServerResUrl", kRes}},
               .scene = ""}};
    std::shared_ptr<engine::FakeHttp> http = std::make_shared<engine::FakeHttp>();
};

}  // namespace promo
