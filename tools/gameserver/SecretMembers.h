#pragma once

#include <string>
#include <string_view>

namespace Quorrel::GameServer {

/// The members of a request or reply that prove an account or a purchase ("socialToken", any
/// other "...Token", passwords, secrets), which the server's log never shows.
class SecretMembers {
  public:
    /// Whether a member of this name carries a secret (by name, in any letter case).
    static bool isSecret(std::string_view name);
    /// `text` for the log: a JSON text with every secret member's value, at any depth, replaced
    /// by "(hidden)"; any other text that names a secret member only by its size.
    static std::string hidden(const std::string& text);
};

}  // namespace Quorrel::GameServer
