// Feeds bytes as the display summary of a downloaded cloud copy through what the screens and
// the version rule read of it. The readers answer every input without throwing; anything
// thrown is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "online/CloudSaveLogic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto summary = Vastrel::Data::Json::parse(text, nullptr, false, true);
    (void)Quorrel::CloudSaveLogic::displayTime(summary);
    for (const char* member :
         {Quorrel::CloudSaveLogic::SAVECLOUD_C_VERSION, Quorrel::CloudSaveLogic::SAVECLOUD_LV,
          Quorrel::CloudSaveLogic::SAVECLOUD_COINS})
        (void)Quorrel::CloudSaveLogic::displayNumber(summary, member);
    return 0;
}
