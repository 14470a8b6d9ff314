/*
 * Plays an NTP server over loopback UDP. The constructor binds a port chosen by the system and
 * starts one worker, which gathers the queries and then answers them. The worker and the test's
 * thread share only the list of received queries behind the mutex, and the destructor joins the
 * worker before the members go away.
 */
#include "tests/support/LoopbackTimeServer.h"

#include <chrono>

namespace testsupport {

std::string ntpServerReply(const std::string& request, uint32_t secondsSince1900, uint32_t fraction) {
    std::string r(48, '\0');
    r[0] = 0x1C;
    r[1] = 1;
    // A request shorter than 48 bytes has no full transmit stamp, so the echoed field stays zero.
    if (request.size() >= 48) r.replace(24, 8, request.substr(40, 8));
    // Network byte order: 0x01020304 is written as 01 02 03 04 from byte 40 on.
    for (int i = 0; i < 4; ++i) {
        r[size_t(40 + i)] = char((secondsSince1900 >> (24 - 8 * i)) & 0xFF);
        r[size_t(44 + i)] = char((fraction >> (24 - 8 * i)) & 0xFF);
    }
    return r;
}

LoopbackTimeServer::LoopbackTimeServer(size_t expected, Answer answer) {
    bound = socket.bind("127.0.0.1", 0);
    if (!bound) return;
    worker = std::thread([this, expected, answer = std::move(answer)] {
        std::vector<engine::UdpSocket::Datagram> got;
        while (got.size() < expected) {
            auto query = socket.receive(8.0);
            // A timeout ends the worker with no query answered, even those already gathered.
            if (!query) return;
            std::lock_guard lock(mutex);
            got.push_back(*query);
            received.push_back(query->data);
        }
        // The test comes before the decrement, so the unsigned index runs 2, 1, 0 for three
        // queries and stops.
        for (size_t i = got.size(); i-- > 0;)
            if (auto reply = answer(i, got[i].data)) socket.sendTo(got[i].from, *reply);
    });
}

LoopbackTimeServer::~LoopbackTimeServer() {
    // After a failed bind no worker was started, and joining it would throw.
    if (worker.joinable()) worker.join();
}

size_t LoopbackTimeServer::arrivals() {
    std::lock_guard lock(mutex);
    return received.size();
}

std::string LoopbackTimeServer::request(size_t i) {
    std::lock_guard lock(mutex);
    return received.at(i);
}

bool LoopbackTimeServer::awaitArrivals(size_t n) {
    // Gives up after 400 sleeps of 10 ms, about 4 s.
    for (int i = 0; i < 400 && arrivals() < n; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return arrivals() >= n;
}

}  // namespace testsupport
