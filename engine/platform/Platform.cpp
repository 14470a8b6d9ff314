/*
 * Keeps the one platform pointer that the engine's free functions share, and hands whole-file
 * access on to Files.
 */
#include "engine/platform/Platform.h"

#include <stdexcept>

#include "engine/platform/Files.h"

namespace engine {
namespace {
Platform* g_platform = nullptr;
}

std::optional<std::string> Platform::readFile(const std::filesystem::path& file) {
    return Files::read(file);
}

bool Platform::writeFile(const std::filesystem::path& file, const std::string& data) {
    return Files::writeAtomic(file, data);
}

Platform& currentPlatform() {
    if (!g_platform) throw std::logic_error("no platform: create an engine::Engine first");
    return *g_platform;
}

// Only the pointer is kept, so the caller still owns the platform; null clears it.
void setCurrentPlatform(Platform* platform) {
    g_platform = platform;
}
bool hasCurrentPlatform() {
    return g_platform != nullptr;
}

}  // namespace engine
