// A time server's reply as the trusted clock reads it. The first 8 bytes are the transmit time
// stamp of the request (big-endian), the rest the datagram. A reply is refused naming the check
// it fails, or it gives a server time no earlier than the build; both reads must agree.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/clock/NetworkTime.h"
#include "tests/fuzz/support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    uint64_t requestTransmit = 0;
    for (size_t i = 0; i < 8; ++i) requestTransmit = requestTransmit << 8 | data[i];
    const std::string_view reply(reinterpret_cast<const char*>(data) + 8, size - 8);

    const char* refusal = Vastrel::NetworkTime::RefusalOf(reply, requestTransmit);
    const long long seconds = Vastrel::NetworkTime::ReadTransmitTime(reply, requestTransmit);
    if (refusal && seconds != 0)
        fuzzing::fail(std::string("a reply refused for ") + refusal + " gave a time");
    if (!refusal && seconds < Vastrel::NetworkTime::EarliestServerTime)
        fuzzing::fail("an accepted reply gave " + std::to_string(seconds));
    return 0;
}
