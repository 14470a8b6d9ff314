#pragma once

#include <stdexcept>
#include <string>

namespace Vastrel::Data {

/// Every way the string cipher can fail; the message never holds a key or the plaintext.
class CipherError : public std::runtime_error {
  public:
    enum class Reason { BadKeyLength, BadIv, BadBase64, BadPadding, Internal };
    CipherError(Reason reason, const std::string& message) : std::runtime_error(message), reason(reason) {}
    /// The key or the IV is unusable: the text it was given says nothing about its own bytes.
    bool isKeyProblem() const { return reason == Reason::BadKeyLength || reason == Reason::BadIv; }
    Reason reason;
};

}  // namespace Vastrel::Data
