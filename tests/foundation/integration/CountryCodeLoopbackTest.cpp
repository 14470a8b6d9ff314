#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/testing/Harness.h"
#include "foundation/core/Util.h"

using engine::testing::Harness;
using Vastrel::Util;

TEST(CountryCodeLoopback, RealClientReadsTheCodeFromALoopbackService) {
    httplib::Server service;
    service.Get("/json", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"countryCode": "NL", "status": "success"})", "application/json");
    });
    const int port = service.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { service.listen_after_bind(); });

    {
        Harness h({.settings = {{Util::CountryCodeUrlSetting,
                                 "http://127.0.0.1:" + std::to_string(port) + "/json"}},
                   .scene = ""});
        Util::SetHttpTransport(std::make_shared<engine::HttpClient>());
        auto task = Util::GetCountryCode();
        // The network works in real time and frames far faster: step with a short sleep.
        // 170 frames stay inside the lookup's 3 s of simulated time, and give a busy machine
        // most of a real second.
        for (int i = 0; i < 170 && !task.done(); ++i) {
            h.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(task.done());
        EXPECT_EQ(task.result(), "NL");
        Util::SetHttpTransport(nullptr);  // drops the client and its kept-alive connection
    }
    service.stop();
    serving.join();
}
