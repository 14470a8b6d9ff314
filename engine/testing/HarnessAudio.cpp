// Every harness starts with a fresh audio recorder, so a test reads only its own sounds.
#include "engine/audio/AudioBackend.h"
#include "engine/testing/Harness.h"

namespace engine::testing {
namespace {

const bool registered = [] {
    Harness::addSetup([](Harness&) { AudioBackend::setCurrent(nullptr); });
    return true;
}();

}  // namespace
}  // namespace engine::testing
