#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// A sound by its resource path, with its length in seconds (read from the WAV header, or
/// from a descriptor for clips that exist only as a length).
struct AudioClip {
    std::string name;            // last path segment ("click")
    std::string path;            // resource path ("Audio/Sound/click")
    std::filesystem::path file;  // the sound file, empty for a descriptor-only clip
    double length = 0;
};

}  // namespace engine
