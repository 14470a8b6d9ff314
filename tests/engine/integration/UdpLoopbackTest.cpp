/*
 * Sends real datagrams between two sockets on the loopback interface, then checks that receiving
 * on a silent or an unopened socket comes back empty.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/net/UdpSocket.h"

using engine::UdpSocket;

TEST(UdpLoopback, RoundTripThroughResolvedAddress) {
    UdpSocket server;
    // Port 0 asks the system for a free port, which localPort() then reports.
    ASSERT_TRUE(server.bind("127.0.0.1", 0)) << server.lastError();
    ASSERT_GT(server.localPort(), 0);

    // The peer answers from its own thread, as the time server would.
    std::thread peer([&server] {
        if (auto query = server.receive(2.0)) server.sendTo(query->from, "pong:" + query->data);
    });

    auto to = UdpSocket::resolve("localhost", server.localPort(), /*ipv4Only=*/true);
    ASSERT_TRUE(to);
    EXPECT_EQ(to->host(), "127.0.0.1");
    UdpSocket client;
    // The explicit length keeps the zero byte and the x after it: 6 bytes go out and 5 + 6 = 11
    // come back.
    ASSERT_TRUE(client.sendTo(*to, std::string("ping\0x", 6))) << client.lastError();
    auto reply = client.receive(2.0);
    peer.join();
    ASSERT_TRUE(reply) << client.lastError();
    EXPECT_EQ(reply->data, std::string("pong:ping\0x", 11));
    EXPECT_EQ(reply->from.port(), server.localPort());
}

TEST(UdpLoopback, ReceiveGivesUpAfterItsTimeOut) {
    UdpSocket quiet;
    ASSERT_TRUE(quiet.bind("127.0.0.1", 0));
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(quiet.receive(0.1));
    // Ten milliseconds less than the time-out are accepted, so a slightly early wake-up does not
    // fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(90));
    EXPECT_NE(quiet.lastError().find("timed out"), std::string::npos);

    UdpSocket unopened;
    EXPECT_FALSE(unopened.receive(0.1));
    EXPECT_FALSE(UdpSocket::resolve("", 123, true));
}
