// A time server's reply sets the clock a player's lives and rewards run on: anything that is
// not a synchronised server's answer to this very request must be refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "foundation/clock/NetworkTime.h"

namespace {

using Vastrel::NetworkTime;

// NTP counts seconds from 1900 and Unix time from 1970; adding this turns a Unix time into the
// value a packet carries.
constexpr uint32_t kNtpEraOffset = 2208988800u;
constexpr long long kUnix2027 = 1798761600;  // 2027-01-01 00:00:00 UTC
// The bits have no meaning of their own: the server must echo them unchanged, so only equality
// matters.
constexpr uint64_t kSent = 0xED1C'2B80'1234'5678ULL;

// Writes the lowest `bytes` bytes of `value` at `at`, most significant first, as network order
// requires. With 4 bytes the first shift is 24 and the last 0. The string must already be long
// enough, as nothing here extends it.
void put(std::string& r, size_t at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) r[at + size_t(i)] = char((value >> (8 * (bytes - 1 - i))) & 0xFF);
}

// A synchronised stratum-2 server's version-4 answer to the request that sent `kSent`.
std::string reply(uint8_t first = 0x24, uint8_t stratum = 2, uint64_t originate = kSent,
                  uint32_t unixSeconds = uint32_t(kUnix2027)) {
    std::string r(48, '\0');
    // The first byte packs leap indicator (2 bits), version (3) and mode (3). 0x24 is 00 100 100:
    // no leap warning, version 4, mode 4 for a server. 0xE4 sets both leap bits and so means not
    // synchronised.
    r[0] = char(first);
    r[1] = char(stratum);
    put(r, 24, originate, 8);
    // Only the whole seconds of the transmit time are filled in; the fraction in bytes 44 to 47
    // stays zero.
    put(r, 40, uint64_t(unixSeconds) + kNtpEraOffset, 4);
    return r;
}

TEST(SntpReply, TrustedRepliesGiveTheirTransmitTime) {
    const struct {
        const char* name;
        std::string bytes;
        long long unix;
    } cases[] = {
        {"version 4, stratum 2", reply(), kUnix2027},
        {"version 3", reply(0x1C), kUnix2027},
        {"leap second announced", reply(0x64), kUnix2027},
        {"stratum 1", reply(0x24, 1), kUnix2027},
        {"stratum 15", reply(0x24, 15), kUnix2027},
        {"at the build's date", reply(0x24, 2, kSent, uint32_t(NetworkTime::EarliestServerTime)),
         NetworkTime::EarliestServerTime},
        {"longer than 48 bytes", reply() + std::string(20, '\x7f'), kUnix2027},
    };
    // The rows sit on the edges of what is accepted: strata 1 and 15, the earliest permitted
    // second itself, and a packet with extra bytes at the end. A null refusal means accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NetworkTime::RefusalOf(c.bytes, kSent), nullptr);
        EXPECT_EQ(NetworkTime::ReadTransmitTime(c.bytes, kSent), c.unix);
    }
}

TEST(SntpReply, EachCheckRefusesByName) {
    const std::string shortReply = "shorter than 48 bytes",
                      leap = "leap indicator 3 (server not synchronised)", version = "version not 3 or 4",
                      mode = "mode not server", stratum = "stratum not 1 to 15",
                      origin = "originate time stamp not the request's",
                      early = "transmit time before this build";
    const struct {
        const char* name;
        std::string bytes;
        const std::string& why;
    } cases[] = {
        {"empty", "", shortReply},
        {"47 bytes", reply().substr(0, 47), shortReply},
        {"not synchronised", reply(0xE4), leap},
        {"version 2", reply(0x14), version},
        {"version 5", reply(0x2C), version},
        {"version 0", reply(0x04), version},
        {"mode client", reply(0x23), mode},
        {"mode broadcast", reply(0x25), mode},
        {"mode symmetric active", reply(0x21), mode},
        {"stratum 0 (a refusal)", reply(0x24, 0), stratum},
        {"stratum 16", reply(0x24, 16), stratum},
        {"originate of another request", reply(0x24, 2, kSent + 1), origin},
        {"originate zero", reply(0x24, 2, 0), origin},
        {"dated 1995", reply(0x24, 2, kSent, 801964800), early},
        {"a second before the build's date",
         reply(0x24, 2, kSent, uint32_t(NetworkTime::EarliestServerTime - 1)), early},
        {"all zero", std::string(48, '\0'), version},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const char* said = NetworkTime::RefusalOf(c.bytes, kSent);
        // Stops the test on null, because comparing a null pointer with a std::string is
        // undefined.
        ASSERT_NE(said, nullptr);
        EXPECT_EQ(said, c.why);
        // Zero is the refusal value, so callers must not take it for a time.
        EXPECT_EQ(NetworkTime::ReadTransmitTime(c.bytes, kSent), 0);
    }
}

TEST(SntpReply, RandomBytesAreNeverTrusted) {
    // The fixed seed gives the same 200 packets on every run. Passing would need, among other
    // things, a match of all 64 originate bits, so a random packet has practically no chance.
    std::mt19937 random(40);
    for (int i = 0; i < 200; ++i) {
        std::string bytes(48, '\0');
        for (char& b : bytes) b = char(random() & 0xFF);
        EXPECT_EQ(NetworkTime::ReadTransmitTime(bytes, kSent), 0) << i;
    }
}

}  // namespace
