// The geolocation service's reply body as the country lookup reads it: a country code, none,
// or a failed lookup (the analytics log it); a code read is text the records can save.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "foundation/core/Util.h"
#include "foundation/data/JsonMapper.h"
#include "tests/fuzz/support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> code;
    try {
        code = Vastrel::Util::CountryCodeOf(body);
    } catch (const std::exception&) {
        return 0;
    }
    if (code) (void)Vastrel::Data::Json{{"CountryCode", *code}}.dump();
    return 0;
}
