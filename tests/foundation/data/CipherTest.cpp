/*
 * Tests SecurityUtil, which encrypts text to Base64 and back, against files made for comparison,
 * by round trips and by its errors. Key and text are arguments, while the initialization vector
 * comes from the setting "keys.iv", which the fixture sets before a test and removes afterwards.
 * Failures arrive as a CipherError whose reason tells the causes apart, and reasonOf turns a call
 * into that reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Settings.h"
#include "foundation/data/SecurityUtil.h"

using Vastrel::Data::CipherError;
using Vastrel::Data::SecurityUtil;

namespace {

constexpr const char* kIv = "Qr7vN2pX9sLm4TzB";
constexpr const char* kKey16 = "Fx3kT9wqLm2Rb7Vz";
constexpr const char* kKey24 = "Pq4Zt8Wn2Lc6Hv0Bx5Rm3Ja9";
constexpr const char* kKey32 = "Hy6pWc1nQz8Ks4Ud0Tj5Lb3Gm9Ra2Ve7";

std::string fixture(const std::string& name) {
    // Binary mode keeps line ends as they are, since the contents are compared byte for byte.
    std::ifstream in(std::string(QUORREL_TESTS_DIR) + "/foundation/data/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Cipher : public ::testing::Test {
  protected:
    void SetUp() override { engine::Settings::set("keys.iv", kIv); }
    void TearDown() override { engine::Settings::remove("keys.iv"); }
};

// Catches CipherError alone; another exception type passes through and fails the test by itself.
// The value returned after the failure is there because the function must return something.
CipherError::Reason reasonOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CipherError& e) {
        return e.reason;
    }
    ADD_FAILURE() << "no CipherError thrown";
    return CipherError::Reason::Internal;
}

}  // namespace

TEST_F(Cipher, MatchesOpensslFixtures) {
    const std::string plain = fixture("plain.txt");
    // A file that cannot be opened reads as an empty string, so this stops the test before it
    // compares against nothing.
    ASSERT_FALSE(plain.empty());
    struct Case {
        const char* key;
        const char* file;
    };
    for (const auto& c : {Case{kKey16, "aes128.b64"}, Case{kKey32, "aes256.b64"}}) {
        const std::string expected = fixture(c.file);
        // Same key, vector and text must give the same output, so the encrypted text can be
        // compared directly and not just decrypted.
        EXPECT_EQ(SecurityUtil::Encrypt(plain, c.key), expected) << c.file;
        EXPECT_EQ(SecurityUtil::Decrypt(expected, c.key), plain) << c.file;
    }
}

TEST_F(Cipher, RoundTripsForEveryKeyLength) {
    // Covers the empty text, one that fills a 16-byte block exactly, characters of several bytes,
    // and a length that is no multiple of the block.
    const std::string texts[] = {"", "a", "exactly sixteen!", "Größe 💎 ステージ", std::string(1000, 'x')};
    for (const char* key : {kKey16, kKey24, kKey32}) {
        for (const auto& text : texts) {
            const std::string crypted = SecurityUtil::Encrypt(text, key);
            EXPECT_EQ(crypted.size() % 4, 0u);
            EXPECT_EQ(SecurityUtil::Decrypt(crypted, key), text) << key;
        }
    }
}

TEST_F(Cipher, Base64IsOneLineAndDecodingSkipsWhiteSpace) {
    const std::string kilobyte(1024, 'q');
    const std::string crypted = SecurityUtil::Encrypt(kilobyte, kKey16);
    EXPECT_EQ(crypted.find_first_of("\r\n"), std::string::npos);
    std::string wrapped;
    // Breaks the text into pieces of 64 characters with a line end and a space after each, so the
    // decoder meets both kinds of white space.
    for (size_t i = 0; i < crypted.size(); i += 64) wrapped += crypted.substr(i, 64) + "\r\n ";
    EXPECT_EQ(SecurityUtil::Decrypt(wrapped, kKey16), kilobyte);
}

TEST_F(Cipher, FailuresThrowTypedErrors) {
    using R = CipherError::Reason;
    const std::string good = SecurityUtil::Encrypt("payload", kKey16);
    struct Case {
        const char* name;
        std::function<void()> call;
        R reason;
    };
    // The inputs are built to break one rule each. "ab*d" adds four characters, so the length
    // stays a multiple of four and the star is the fault. The non-ASCII key takes 16 bytes in
    // UTF-8 and is still refused. "short" is valid Base64, but its five bytes are no whole cipher
    // block.
    const Case cases[] = {
        {"15-byte key", [] { SecurityUtil::Encrypt("x", "123456789012345"); }, R::BadKeyLength},
        {"empty key", [&] { SecurityUtil::Decrypt(good, ""); }, R::BadKeyLength},
        {"non-ASCII key", [] { SecurityUtil::Encrypt("x", "ÄÄÄÄÄÄÄÄ"); }, R::BadKeyLength},
        {"foreign character", [&] { SecurityUtil::Decrypt("ab*d" + good, kKey16); }, R::BadBase64},
        {"cut Base64", [&] { SecurityUtil::Decrypt(good.substr(0, good.size() - 1), kKey16); }, R::BadBase64},
        {"padding inside", [] { SecurityUtil::Decrypt("QQ==QUFB", kKey16); }, R::BadBase64},
        {"wrong key", [&] { SecurityUtil::Decrypt(good, "0000000000000000"); }, R::BadPadding},
        {"not a block multiple", [] { SecurityUtil::Decrypt(SecurityUtil::toBase64("short"), kKey16); },
         R::BadPadding},
    };
    for (const auto& c : cases) EXPECT_EQ(reasonOf(c.call), c.reason) << c.name;

    // Takes effect although the vector was used before in this test, so it is read anew from the
    // settings for a call.
    engine::Settings::set("keys.iv", "too short");
    EXPECT_EQ(reasonOf([] { SecurityUtil::Encrypt("x", kKey16); }), R::BadIv);
}
