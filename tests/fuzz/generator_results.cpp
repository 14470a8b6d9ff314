// A line of the level generators' result files, read back by every parser that reads such
// lines. A line of another shape is refused with std::invalid_argument; whatever is read must
// read again once written.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tools/GeneratorRecords.h"

namespace {

using namespace Quorrel;

template <class T>
void tryParse(const std::string& text) {
    T record;
    try {
        record = T::Parse(text);
    } catch (const std::invalid_argument&) {
        return;
    }
    // What the generators write of a record they read must read again.
    std::string written = record.ToString();
    if (!written.empty() && written.back() == '\n') written.pop_back();
    (void)T::Parse(written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tryParse<ExpectedBar56BurdenRatio>(text);
    tryParse<RegularResult>(text);
    tryParse<RegularResultItem>(text);
    tryParse<FinalRegularResult2>(text);
    try {
        auto record = FinalRegularResult2::Parse(text);
        record.SortBarMaxNumSeeds();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
