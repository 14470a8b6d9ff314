/*
 * Runs LoadFixPatch against a fake HTTP transport and an interpreter that records the patches it
 * is handed. The fixture makes a fresh Ed25519 key pair and puts the public half into the
 * settings, so a test can sign bytes that the loader accepts. Downloading compares a served
 * checksum with the patch on disk and fetches patch and signature when they differ; loading then
 * checks the signature before the interpreter sees the bytes. Transport, interpreter, debug switch
 * and store override outlive a test, so TearDown puts them back.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <fstream>

#include "ServerStandIn.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/TavoUtils.h"
#include "online/LoadFixPatch.h"
#include "sdk/patch/PatchInterpreter.h"

using Vastrel::AppConfig;
using Vastrel::LoadFixPatch;
namespace fs = std::filesystem;

using engine::testing::Harness;

namespace {

constexpr const char* kBase = "https://fix.example.org/";

/// An Ed25519 key pair made for one test; only its public half reaches the settings.
class SigningKey {
  public:
    SigningKey() {
        const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
        // Must start as null: keygen then allocates the key itself, and the reset below takes over
        // ownership.
        EVP_PKEY* made = nullptr;
        EVP_PKEY_keygen_init(ctx.get());
        EVP_PKEY_keygen(ctx.get(), &made);
        key.reset(made);
    }
    // Encodes the public half as DER and then as Base64 text. An Ed25519 key gives 44 DER bytes,
    // so the buffer is 4 * ((44 + 2) / 3) + 1 = 61 characters.
    std::string publicBase64() const {
        // A null pointer makes i2d_PUBKEY allocate the buffer, which is why it has to be released
        // with OPENSSL_free.
        unsigned char* der = nullptr;
        const int n = i2d_PUBKEY(key.get(), &der);
        std::string out(4 * ((n + 2) / 3) + 1, '\0');
        // EVP_EncodeBlock also writes a terminating NUL but leaves it out of its return value, so
        // the resize drops that extra character.
        out.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), der, n));
        OPENSSL_free(der);
        return out;
    }
    // Returns the raw signature bytes, not Base64. Ed25519 hashes internally, so no digest is
    // named and the whole message goes through the one-shot call.
    std::string sign(const std::string& bytes) const {
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get());
        // Goes in as the buffer's capacity and comes out as the number of bytes written; an
        // Ed25519 signature is 64 bytes long.
        size_t length = 64;
        std::string signature(length, '\0');
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        signature.resize(length);
        return signature;
    }

  private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, &EVP_PKEY_free};
};

class FixPatch : public ::testing::Test {
  protected:
    void SetUp() override {
        Vastrel::Util::SetHttpTransport(http);
        engine::Settings::set(LoadFixPatch::PublicKeySetting, signer.publicBase64());
        // The write helper opens files but creates no directories, so the folder has to exist
        // first.
        fs::create_directories(LoadFixPatch::Folder());
    }
    void TearDown() override {
        Vastrel::Util::SetHttpTransport(nullptr);
        sdk::PatchInterpreter::setCurrent(nullptr);
        AppConfig::debugMode = buildDebug;
        Vastrel::Util::EditorIapProvider.reset();
    }
    fs::path patch() const { return LoadFixPatch::Folder() / "q.patch"; }
    fs::path signature() const { return patch().string() + ".sig"; }
    static void write(const fs::path& file, const std::string& text) {
        // Binary mode keeps signature bytes unchanged on platforms that translate line ends.
        // Opening truncates, so a second write replaces the file.
        std::ofstream(file, std::ios::binary) << text;
    }
    void serve(const std::string& name, std::string body) {
        http->route("GET", LoadFixPatch::ServerPath(name),
                    [body](const engine::HttpRequest&) { return engine::HttpResponse::reply(200, body); });
    }
    // Lists the last path segment of the requests in the order they were sent, so tests can
    // compare names without the store and build folders.
    std::vector<std::string> fetched() const {
        std::vector<std::string> urls;
        for (auto& r : http->requests()) urls.push_back(r.url.substr(r.url.rfind('/') + 1));
        return urls;
    }

    // Declared before the harness so that it holds the value from before the harness was built.
    const bool buildDebug = AppConfig::debugMode;
    Harness h{{.settings = {{"FixPatch.Url", kBase}, {"FixPatch.Name", "q.patch"}}, .scene = ""}};
    std::shared_ptr<engine::FakeHttp> http = std::make_shared<engine::FakeHttp>();
    // Its refused list holds the patches that reached it, so the list's size tells whether the
    // loader handed one on.
    std::shared_ptr<sdk::RefusingPatchInterpreter> interpreter = sdk::RefusingPatchInterpreter::install();
    SigningKey signer;
};

TEST_F(FixPatch, ServerPathFollowsStoreAndBuild) {
    struct Case {
        Vastrel::IapProvider store;
        bool debug;
        const char* expected;
    };
    // Amazon shares the ANDROID folder with Google Play; the debug switch changes the build folder
    // and nothing else in the path.
    for (const Case& c : {Case{Vastrel::IapProvider::GP, false, "Fix/9/Release/ANDROID/md5.txt"},
                          Case{Vastrel::IapProvider::Amazon, false, "Fix/9/Release/ANDROID/md5.txt"},
                          Case{Vastrel::IapProvider::Apple, false, "Fix/9/Release/IOS/md5.txt"},
                          Case{Vastrel::IapProvider::GP, true, "Fix/9/Debug/ANDROID/md5.txt"}}) {
        Vastrel::Util::EditorIapProvider = c.store;
        AppConfig::debugMode = c.debug;
        EXPECT_EQ(LoadFixPatch::ServerPath("md5.txt"), std::string(kBase) + c.expected);
    }
}

TEST_F(FixPatch, MatchingChecksumFetchesOnlyTheChecksum) {
    write(patch(), "patch bytes");
    serve("md5.txt", Vastrel::TavoUtils::GetMD5Hash("patch bytes"));
    LoadFixPatch().DownLoadFixFile();
    h.step(12);
    // Comparing the whole list also proves that neither the patch nor its signature was requested.
    EXPECT_EQ(fetched(), std::vector<std::string>{"md5.txt"});
    EXPECT_TRUE(fs::exists(patch()));
}

TEST_F(FixPatch, ChangedChecksumReplacesPatchAndSignature) {
    write(patch(), "old");
    write(signature(), "old sig");
    // A trailing line break never equals a checksum, so the patch is fetched again.
    serve("md5.txt", Vastrel::TavoUtils::GetMD5Hash("old") + "\n");
    serve("q.patch", "new");
    serve("q.patch.sig", signer.sign("new"));
    LoadFixPatch().DownLoadFixFile();
    h.step(12);
    EXPECT_EQ(fetched(), (std::vector<std::string>{"md5.txt", "q.patch", "q.patch.sig"}));
    // Loading proves that both files were replaced: the old signature would not verify the new
    // bytes.
    LoadFixPatch().LoadFixFile();
    ASSERT_EQ(interpreter->refused.size(), 1u);
    EXPECT_EQ(interpreter->refused[0], "new");
}

TEST_F(FixPatch, OnlyAVerifiedPatchReachesTheInterpreter) {
    struct Case {
        const char* what;
        std::optional<std::string> signature;
        bool handedOn;
    };
    const std::string bytes = "replacement code";
    // Row order matters. A rejected patch is deleted with its signature, so the next row starts
    // without leftovers; the accepted row leaves both files behind and therefore comes last.
    for (const Case& c :
         {Case{"missing", std::nullopt, false}, Case{"other bytes", signer.sign("other"), false},
          Case{"other key", SigningKey().sign(bytes), false},
          Case{"cut", signer.sign(bytes).substr(1), false}, Case{"good", signer.sign(bytes), true}}) {
        interpreter->refused.clear();
        write(patch(), bytes);
        // The missing row writes no signature file and relies on none being there yet.
        if (c.signature) write(signature(), *c.signature);
        LoadFixPatch().LoadFixFile();
        EXPECT_EQ(interpreter->refused.size(), c.handedOn ? 1u : 0u) << c.what;
        EXPECT_EQ(fs::exists(patch()), c.handedOn) << c.what;
        EXPECT_EQ(fs::exists(signature()), c.handedOn) << c.what;
        if (c.handedOn) {
            EXPECT_EQ(interpreter->refused[0], bytes);
        }
    }
    // The signature of the accepted row is still on disk, so this covers a signature without a
    // patch.
    fs::remove(patch());
    interpreter->refused.clear();
    LoadFixPatch().LoadFixFile();
    EXPECT_TRUE(interpreter->refused.empty());
}

}  // namespace
