#pragma once

#include <string_view>

namespace Quorrel {

/// The stage the seed check re-types: 59 free tiles in layers 0 to 6 and four stacks of seven
/// fanning downward, 87 tiles of 11 types, each type a whole number of triples.
inline constexpr std::string_view SeedCheckSample =
    "0^0^0^7&0^2^0^1&0^4^0^2&0^6^0^6&0^8^0^0&0^0^2^1&0^2^2^1&0^4^2^2&0^6^2^0&0^8^2^6&0^0^4^5&0^2^4^6&"
    "0^4^4^9&0^6^4^6&0^8^4^2&0^0^6^8&0^2^6^5&0^4^6^9&0^6^6^1&0^8^6^8&1^1^1^1&1^3^1^1&1^5^1^6&1^7^1^9&"
    "1^1^3^8&1^3^3^4&1^5^3^8&1^7^3^0&1^1^5^3&1^3^5^4&1^5^5^7&1^7^5^4&2^2^0^9&2^4^0^4&2^6^0^1&2^2^2^3&"
    "2^4^2^0&2^6^2^1&2^2^4^10&2^4^4^5&2^6^4^10&2^2^6^2&2^4^6^9&2^6^6^4&3^1^2^7&3^3^2^10&3^5^2^5&"
    "3^7^2^7&3^1^4^2&3^3^4^6&3^5^4^6&3^7^4^0&4^2^3^3&4^4^3^6&4^6^3^5&5^3^3^7&5^5^3^4&6^4^2^9&"
    "6^4^4^10|1^11^3%5%8%2%3%4%8^1&3^11^10%3%4%3%5%3%5^1&7^11^6%4%1%10%5%2%0^1&9^11^0%3%2%0%7%0%2^1";

/// The seed check's tray size and seed.
inline constexpr int SeedCheckBarMaxNum = 99;
inline constexpr int SeedCheckSeed = 15513;

}  // namespace Quorrel
