/*
 * Tests the country code lookup of Util against a scripted HTTP transport, with frames advanced by
 * a Harness. The address comes from a setting and the reply from a route on FakeHttp, and the
 * lookup is a task that ends only while frames run. Its outcome is a code, an absent value or a
 * failed task, and the tests keep these three apart.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/FakeHttp.h"
#include "engine/testing/Harness.h"
#include "foundation/core/Util.h"

using engine::HttpRequest;
using engine::HttpResponse;
using engine::testing::Harness;
using Vastrel::Util;

namespace {

constexpr const char* kUrl = "http://127.0.0.1:8089/json";

class CountryCode : public ::testing::Test {
  protected:
    CountryCode() : h({.settings = {{Util::CountryCodeUrlSetting, kUrl}}, .scene = ""}) {
        // The member initializers have run by now, so http already exists although it is declared
        // last.
        Util::SetHttpTransport(http);
    }
    // The transport is static state of Util and would otherwise carry over into the next test.
    ~CountryCode() override { Util::SetHttpTransport(nullptr); }

    void answer(long status, std::string body) {
        http->route("GET", kUrl,
                    [status, body](const HttpRequest&) { return HttpResponse::reply(status, body); });
    }
    // Runs frames for up to 4 s, longer than the 3 s request timeout, so a lookup that times out
    // also ends here.
    std::optional<std::string> lookUp() {
        auto task = Util::GetCountryCode();
        EXPECT_TRUE(h.runUntil([&] { return task.done(); }, 4.0));
        return task.result();
    }

    Harness h;
    std::shared_ptr<engine::FakeHttp> http = std::make_shared<engine::FakeHttp>();
};

TEST_F(CountryCode, EmptyAddressIsAbsentAtOnceWithoutARequest) {
    engine::Settings::set(Util::CountryCodeUrlSetting, "");
    auto task = Util::GetCountryCode();
    ASSERT_TRUE(task.done());
    EXPECT_EQ(task.result(), std::nullopt);
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(CountryCode, ReplyGivesItsCountryCode) {
    answer(200, R"({"city": "Berlin", "country": "Germany", "countryCode": "DE", "status": "success"})");
    EXPECT_EQ(lookUp(), "DE");
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(http->requests()[0].url, kUrl);
    EXPECT_EQ(http->requests()[0].timeoutSeconds, 3.0);

    // A well-formed reply without the member counts as absent, not as a fault.
    answer(200, R"({"status": "fail"})");
    EXPECT_EQ(lookUp(), std::nullopt);
}

TEST_F(CountryCode, SilentServiceGivesAbsentAfterThreeSeconds) {
    // The reply would come after 10 s, well behind the timeout.
    http->setLatencyFrames(int(10.0 / h.frameTime()));
    answer(200, R"({"countryCode": "DE"})");
    auto task = Util::GetCountryCode();
    // Stops two frames short of 3 s, about frame 178 at 60 frames a second. The 0.1 s allowed
    // below then brackets the timeout from the other side.
    h.step(int(3.0 / h.frameTime()) - 2);
    EXPECT_FALSE(task.done()) << "gave up before 3 s";
    ASSERT_TRUE(h.runUntil([&] { return task.done(); }, 0.1));
    EXPECT_EQ(task.result(), std::nullopt);
    EXPECT_EQ(engine::Log::count("GetCountryCode Network Error: "), 1u);
}

TEST_F(CountryCode, NetworkAndHttpErrorsAreLoggedAndAbsent) {
    EXPECT_EQ(lookUp(), std::nullopt);  // nothing listens there
    answer(503, "busy");
    EXPECT_EQ(lookUp(), std::nullopt);
    EXPECT_EQ(engine::Log::count("GetCountryCode Network Error: "), 2u);
}

TEST_F(CountryCode, ReplyOfAnotherShapeFaultsTheTask) {
    // Broken JSON, an array instead of an object, and a number instead of a string all make the
    // task fail rather than yield an absent value.
    for (const char* body : {"not json", "[\"DE\"]", R"({"countryCode": 49})"}) {
        SCOPED_TRACE(body);
        answer(200, body);
        auto task = Util::GetCountryCode();
        ASSERT_TRUE(h.runUntil([&] { return task.done(); }, 1.0));
        EXPECT_TRUE(task.failed());
    }
}

}  // namespace
