#include <gtest/gtest.h>

#include <string>

#include "GameServerClient.h"

using Quorrel::GameServer::GameServerFixture;

namespace {

constexpr long long kMinute = 60000;

struct Expected {
    const char* family;
    double minutes;      // after the epoch
    int times;           // the current window
    long long beginMin;  // its begin, minutes after the epoch
    long long lengthMin;
};

}  // namespace

// Windows are numbered from 1; the current one is the latest begun, the next one follows it.
TEST(GameServerWindows, NumbersAcrossBoundaries) {
    GameServerFixture server;
    GameServerClient client(server);
    const Expected cases[] = {
        {"DozodaZudoActivity", 0.01, 1, 0, 15},
        {"DozodaZudoActivity", 19.98, 1, 0, 15},
        {"DozodaZudoActivity", 20.01, 2, 20, 15},
        {"DozodaZudoActivity", 40.01, 3, 40, 15},
        {"Activity", 29.98, 1, 0, 30},
        {"Activity", 30.01, 2, 30, 30},
        {"VadEridActivity", 45, 1, 0, 40},
        {"VadEridActivity", 60.01, 2, 60, 40},
        {"RedUzavActivity", 10, 1, 30, 40},
        {"RedUzavActivity", 89.98, 1, 30, 40},
        {"RedUzavActivity", 90.01, 2, 90, 40},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(std::string(e.family) + " at minute " + std::to_string(e.minutes));
        GameServerClient::at(server, e.minutes);
        const nlohmann::json request = std::string(e.family) == "RedUzavActivity"
                                           ? nlohmann::json{{"playerId", "p1"}}
                                           : nlohmann::json::object();
        const auto current = client.result(std::string(e.family) + "/getCurActivityInfo", request);
        EXPECT_EQ(current["times"], e.times);
        EXPECT_EQ(current["beginTime"], server.epochMs() + e.beginMin * kMinute);
        EXPECT_EQ(current["endTime"], server.epochMs() + (e.beginMin + e.lengthMin) * kMinute);
        if (std::string(e.family) == "RedUzavActivity") {
            // Vud Udad's schedule: the current window and the two after it.
            const auto more = client.result("RedUzavActivity/getMoreActivitiesInfo", request);
            ASSERT_EQ(more.size(), 3u);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(more[i]["times"], e.times + i);
                EXPECT_EQ(more[i]["beginTime"], server.epochMs() + (e.beginMin + 60 * i) * kMinute);
            }
        } else {
            const auto both = client.result(std::string(e.family) + "/getBothActivitiesInfo");
            EXPECT_EQ(both["currentActivity"], current);
            EXPECT_EQ(both["nextActivity"]["times"], e.times + 1);
        }
    }
}

// The epoch set back opens chosen windows at once: 1 minute gives collect window 1 (odd theme)
// with a league period and a Zir Oder window; 21 collect window 2 (even theme); 31 all four;
// 41 Vud Udad's window with Zir Oder's closed.
TEST(GameServerWindows, EpochAgoOpensChosenWindows) {
    struct Case {
        double ago;
        int collect;
        bool collectOpen, zirOderOpen, vudUdadOpen;
    };
    const Case cases[] = {
        {1, 1, true, true, false},
        {21, 2, true, true, false},
        {31, 2, true, true, true},
        {41, 3, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("epoch " + std::to_string(c.ago) + " minutes ago");
        GameServerFixture server({.epochAgoMinutes = c.ago});
        GameServerClient client(server);
        const auto open = [&](const nlohmann::json& w) {
            return w["beginTime"].get<long long>() <= server.nowMs() &&
                   server.nowMs() < w["endTime"].get<long long>();
        };
        const auto collect = client.result("DozodaZudoActivity/getCurActivityInfo");
        EXPECT_EQ(collect["times"], c.collect);
        EXPECT_EQ(open(collect), c.collectOpen);
        EXPECT_TRUE(open(client.result("Activity/getCurActivityInfo")));
        EXPECT_EQ(open(client.result("VadEridActivity/getCurActivityInfo")), c.zirOderOpen);
        EXPECT_EQ(open(client.result("RedUzavActivity/getCurActivityInfo", {{"playerId", "p1"}})),
                  c.vudUdadOpen);
    }
}
