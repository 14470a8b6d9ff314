#pragma once

#include <string>

namespace sdk {

/// The proof a sign-in provider gives for an account: a keyed hash of the provider and the
/// account id under the key setting "signin.tokenKey". The local sign-in services issue it and
/// the local game server checks it, so naming someone's id is not enough to reach their copy.
class SocialToken {
  public:
    static constexpr const char* KeySetting = "signin.tokenKey";

    /// 64 lower-case hex digits; "" when the key setting is empty.
    static std::string issue(int socialType, const std::string& socialId);
    /// Compares in constant time; false for an empty token or key.
    static bool verify(int socialType, const std::string& socialId, const std::string& token);
};

}  // namespace sdk
