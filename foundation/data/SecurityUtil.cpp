/*
 * Encrypts text with AES in CBC mode and carries the result as Base64, reverses both steps, and
 * computes MD5 digests as hex text. Encrypt runs the cipher and then toBase64; Decrypt checks key
 * and IV, then runs fromBase64 and the cipher. The overloads without an IV take it from the
 * settings. Failures are thrown as CipherError with a reason, except in BuildKeysProblem, which
 * returns bad settings as a message.
 */
#include "foundation/data/SecurityUtil.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "engine/core/Settings.h"

namespace Vastrel::Data {
namespace {

using Reason = CipherError::Reason;

// The key length alone selects AES-128, AES-192 or AES-256. OpenSSL gets only a pointer to the key
// and reads as many bytes as the cipher needs, so this check also keeps that read inside the key.
// The cast matters where char is signed, as bytes above 0x7f would otherwise compare as negative.
const EVP_CIPHER* cipherForKey(std::string_view key) {
    for (char c : key)
        if (static_cast<unsigned char>(c) > 0x7f)
            throw CipherError(Reason::BadKeyLength, "cipher key must be ASCII");
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw CipherError(Reason::BadKeyLength, "cipher key must have 16, 24 or 32 characters, not " +
                                                        std::to_string(key.size()));
    }
}

// The IV is 16 bytes for every key length, because it matches the AES block and not the key.
std::string checkedIv(std::string iv) {
    bool ascii = true;
    for (char c : iv) ascii = ascii && static_cast<unsigned char>(c) <= 0x7f;
    if (iv.size() != 16 || !ascii)
        throw CipherError(Reason::BadIv, "setting keys.iv must hold 16 ASCII characters");
    return iv;
}

std::string runCipher(std::string_view input, std::string_view key, std::string_view ivString, bool encrypt) {
    const EVP_CIPHER* cipher = cipherForKey(key);
    const std::string iv = checkedIv(std::string(ivString));
    // The smart pointer frees the context on every way out, including the throws below.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx) throw CipherError(Reason::Internal, "cipher context unavailable");
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyBytes, ivBytes, encrypt ? 1 : 0) != 1)
        throw CipherError(Reason::Internal, "cipher set-up failed");

    // Padding adds 1 to 16 bytes when encrypting, so 16 bytes of input become 32. The extra 32
    // bytes of room cover that in both directions.
    std::vector<unsigned char> out(input.size() + 32);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        throw CipherError(Reason::Internal, "cipher update failed");
    int last = 0;
    // The final call writes the last block behind what the update wrote, hence the offset. When
    // decrypting it also checks the padding, so input that is empty or not a multiple of 16 bytes
    // fails here.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        throw CipherError(Reason::BadPadding, "cipher text has bad padding or a wrong key");
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written + last));
}

bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

void SecurityUtil::CheckKey(std::string_view keyString) {
    (void)cipherForKey(keyString);
    (void)checkedIv(ivString());
}

// Returns the first problem found, or an empty string when all four settings fit. Each type is
// tested before its value is used, since the handlers catch only CipherError.
std::string SecurityUtil::BuildKeysProblem() {
    for (const char* setting : {"keys.storage", "keys.table", "keys.network"}) {
        const auto value = engine::Settings::get(setting);
        if (!value.is_string()) return std::string("setting ") + setting + " must be a string";
        try {
            (void)cipherForKey(value.get<std::string>());
        } catch (const CipherError&) {
            return std::string("setting ") + setting + " must hold 16, 24 or 32 ASCII characters";
        }
    }
    if (!engine::Settings::get("keys.iv").is_string()) return "setting keys.iv must be a string";
    try {
        (void)checkedIv(ivString());
    } catch (const CipherError& e) {
        return e.what();
    }
    return "";
}

std::string SecurityUtil::ivString() {
    return engine::Settings::getString("keys.iv");
}

std::string SecurityUtil::toBase64(std::string_view bytes) {
    // EVP_EncodeBlock writes one line; the BIO encoder would break it every 64 characters.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// Drops white space first, so text broken into lines decodes too, and the length test applies to
// what remains.
std::string SecurityUtil::fromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (!isSpace(c)) clean.push_back(c);
    if (clean.size() % 4 != 0) throw CipherError(Reason::BadBase64, "Base64 text has a wrong length");
    size_t padding = 0;
    for (size_t i = 0; i < clean.size(); ++i) {
        const char c = clean[i];
        if (c == '=') {
            // Padding may stand only in the last two places, and nothing but padding may follow
            // it: both "A=BC" and "AB=C" are refused.
            if (i + 2 < clean.size()) throw CipherError(Reason::BadBase64, "Base64 padding inside the text");
            ++padding;
        } else if (padding > 0 || !isBase64Char(c)) {
            throw CipherError(Reason::BadBase64, "Base64 text holds a foreign character");
        }
    }
    std::string out(clean.size() / 4 * 3, '\0');
    const int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0) throw CipherError(Reason::BadBase64, "Base64 text does not decode");
    // EVP_DecodeBlock counts padding as decoded zero bytes. "QUI=" yields 3, and taking off 1 for
    // the padding leaves the 2 real bytes.
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

std::string SecurityUtil::Encrypt(std::string_view content, std::string_view keyString) {
    return Encrypt(content, keyString, ivString());
}

std::string SecurityUtil::Decrypt(std::string_view crypted, std::string_view keyString) {
    return Decrypt(crypted, keyString, ivString());
}

std::string SecurityUtil::Encrypt(std::string_view content, std::string_view keyString, std::string_view iv) {
    return toBase64(runCipher(content, keyString, iv, true));
}

std::string SecurityUtil::Decrypt(std::string_view crypted, std::string_view keyString, std::string_view iv) {
    // Checked before the text, so that a key problem is never taken for damaged bytes.
    (void)cipherForKey(keyString);
    (void)checkedIv(std::string(iv));
    return runCipher(fromBase64(crypted), keyString, iv, false);
}

// Gives 32 lowercase hex characters for the 16 digest bytes, high half first: a byte 0x4f becomes
// "4f". Comparisons with stored digests need the same letter case.
std::string SecurityUtil::CalcMD5(std::string_view str) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(str.data(), str.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw CipherError(Reason::Internal, "MD5 unavailable");
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0xf]);
    }
    return out;
}

}  // namespace Vastrel::Data
