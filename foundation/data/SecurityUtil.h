#pragma once

#include <string>
#include <string_view>

#include "foundation/data/CipherError.h"

namespace Vastrel::Data {

/// The string cipher shared by saved records, data tables and server traffic: AES-CBC with
/// PKCS#7 padding under the build's IV, as one line of standard Base64; and the MD5 digest.
class SecurityUtil {
  public:
    /// Base64 of AES-CBC over the bytes of `content`. The key's length picks AES-128, -192 or
    /// -256 (16, 24 or 32 ASCII characters). Throws CipherError.
    static std::string Encrypt(std::string_view content, std::string_view keyString);
    /// The inverse of Encrypt; white space in the Base64 text is skipped. Throws CipherError.
    static std::string Decrypt(std::string_view crypted, std::string_view keyString);
    /// The same under an IV given by the caller, for threads that must not read the settings.
    static std::string Encrypt(std::string_view content, std::string_view keyString, std::string_view iv);
    static std::string Decrypt(std::string_view crypted, std::string_view keyString, std::string_view iv);
    /// MD5 of the bytes as 32 lower-case hex digits.
    static std::string CalcMD5(std::string_view str);

    /// Throws a CipherError that is a key problem when `keyString` or the IV cannot be used.
    static void CheckKey(std::string_view keyString);
    /// What makes the build's cipher settings (keys.storage, keys.table, keys.network, keys.iv)
    /// unusable, naming the setting but never its value; "" when all are usable.
    static std::string BuildKeysProblem();

    /// The initialisation vector: the setting "keys.iv" (16 ASCII characters).
    static std::string ivString();

    /// Standard Base64 with padding, on a single line.
    static std::string toBase64(std::string_view bytes);
    /// Decodes standard Base64, skipping white space. Throws CipherError on anything else.
    static std::string fromBase64(std::string_view text);
};

}  // namespace Vastrel::Data
