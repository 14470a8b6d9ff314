// The harnesses the replay program holds, by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Quorrel::Fuzz {

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

struct ReplayEntry {
    std::string_view harness;
    FuzzEntry entry;
};

// Ends with an entry whose harness is empty.
extern const ReplayEntry kReplayEntries[];

}  // namespace Quorrel::Fuzz
