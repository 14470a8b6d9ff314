// The attribution service's conversion data, as the product-analytics property tracker reads
// them: either the set-once properties, their keys in the fixed order and the text carried
// whole up to a NUL byte, or the tracker's own error for a text it cannot read. Anything else is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analytics/TAPropertyTracker.h"
#include "tests/fuzz/support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::world();
    const std::string text(reinterpret_cast<const char*>(data), size);
    Quorrel::TAPropertyTracker::Properties props;
    try {
        props = Quorrel::TAPropertyTracker::GetConversionProperties(text);
    } catch (const Quorrel::ConversionDataError&) {
        return 0;
    }
    static const std::vector<std::string> order = {
        "channel",     "platform",          "af_conversion_data", "af_is_organic", "af_media_source",
        "af_campaign", "af_cost_cents_USD", "af_is_first_launch", "af_is_fb",      "is_debug"};
    size_t next = 0;
    for (const auto& [key, value] : props.items()) {
        while (next < order.size() && order[next] != key) ++next;
        if (next == order.size()) fuzzing::fail("unexpected or misplaced key " + key);
    }
    if (props["af_conversion_data"] != text.substr(0, text.find('\0')))
        fuzzing::fail("the conversion text was not carried whole up to its first NUL byte");
    if (!props["af_is_organic"].is_boolean()) fuzzing::fail("af_is_organic is no boolean");
    if (props.contains("af_cost_cents_USD") && !props["af_cost_cents_USD"].is_number())
        fuzzing::fail("the cost is no number");
    (void)props.dump();
    return 0;
}
