#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Quorrel::GameServer {

/// A request body that is not the game's envelope, or whose content does not decrypt to a JSON
/// object; answered with status 400. The message never holds the key.
struct EnvelopeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The game's wire form under one traffic key: a request body is {"content": cipher of the
/// request JSON} and nothing else; a reply body is the cipher of the plain reply text. The key
/// and IV are copied once, so handler threads never read the settings.
class Envelope {
  public:
    /// Throws Vastrel::Data::CipherError when the key or the IV cannot be used.
    Envelope(std::string key, std::string iv);
    /// The key "keys.network" and the IV "keys.iv" of the settings.
    static Envelope FromSettings();

    /// The plain request text inside `body`. Throws EnvelopeError.
    std::string openText(std::string_view body) const;
    /// The request object inside `body`. Throws EnvelopeError.
    nlohmann::json open(std::string_view body) const;
    /// The envelope of a request, as the game sends it.
    std::string wrap(std::string_view plainRequest) const;
    /// The body of a reply whose plain text is `plain`.
    std::string seal(std::string_view plain) const;
    /// The plain text of a reply body. Throws Vastrel::Data::CipherError.
    std::string unseal(std::string_view body) const;

  private:
    std::string key;
    std::string iv;
};

}  // namespace Quorrel::GameServer
