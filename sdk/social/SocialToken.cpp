/*
 * Derives an account's token from the key setting, and checks a token by deriving it again and
 * comparing.
 */
#include "sdk/social/SocialToken.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "engine/core/Settings.h"

namespace sdk {

std::string SocialToken::issue(int socialType, const std::string& socialId) {
    const std::string key = engine::Settings::getString(KeySetting);
    if (key.empty()) return "";
    // The type is a decimal number, so the first colon ends it: type 1 with id "23" gives "1:23",
    // type 12 with id "3" gives "12:3".
    const std::string message = std::to_string(socialType) + ":" + socialId;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length))
        return "";
    static const char* hex = "0123456789abcdef";
    std::string text;
    // High digit first: byte 0xAF becomes "af", and the 32 bytes of SHA-256 become 64 digits.
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

bool SocialToken::verify(int socialType, const std::string& socialId, const std::string& token) {
    const std::string expected = issue(socialType, socialId);
    // Without a key the expected text is empty and would match an empty token. Equal sizes keep
    // the comparison inside both buffers.
    if (expected.empty() || token.size() != expected.size()) return false;
    return CRYPTO_memcmp(expected.data(), token.data(), expected.size()) == 0;
}

}  // namespace sdk
