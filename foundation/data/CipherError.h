#pragma once

#include <stdexcept>
#include <string>

namespace Vastrel::Data {

/// Every way the string cipher can fail; the message never holds a key or the plaintext.
class CipherError : public std::runtime_error {
  public:
    enum class Reason { BadKeyLength, BadIv, BadBase64, BadPadding, Internal };
    CipherError(Reason reason, const std::string& message) : std::runtime_error(message), reason(reason) {}
    Reason reason;
};

}  // namespace Vastrel::Data
