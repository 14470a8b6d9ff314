#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A resource that is missing or malformed; the message names the file and, where it applies,
/// the place inside it ("UI/DemoUI.json:3:14: …" or "UI/DemoUI.json /children/0: …").
class ResourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
