/*
 * Downloads a patch for the running application version and hands it to the patch interpreter once
 * its signature has been verified. DownLoadFixFile queues the checksum file, and its callback
 * queues the patch and signature if the local patch differs. LoadFixFile works on whatever is in
 * the folder at that moment and does not wait for the queue. The MD5 text only decides whether to
 * download again; the Ed25519 signature decides whether the patch is loaded.
 */
#include "online/LoadFixPatch.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <sstream>
#include <system_error>

#include "engine/core/Settings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/TavoUtils.h"
#include "foundation/core/Util.h"
#include "online/TavoDownloadManager.h"
#include "sdk/patch/PatchInterpreter.h"

namespace Vastrel {
namespace {

namespace fs = std::filesystem;

// The error code overload does not throw on file system errors, and a file that is already absent
// is no error.
void removeQuietly(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
}

// The setting holds just the text between the PEM header and footer, which are added here. Text
// that cannot be parsed gives a null key, which Verify refuses.
std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey() {
    const std::string pem = "-----BEGIN PUBLIC KEY-----\n" +
                            engine::Settings::getString(LoadFixPatch::PublicKeySetting) +
                            "\n-----END PUBLIC KEY-----\n";
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    return {key, &EVP_PKEY_free};
}

}  // namespace

// The version is part of the path, so a patch fetched for one version is not picked up by another.
fs::path LoadFixPatch::Folder() {
    return engine::currentPlatform().dataFolder() / "Fix" / std::to_string(AppConfig::Version);
}

std::string LoadFixPatch::PatchName() {
    return engine::Settings::getString(NameSetting);
}

std::string LoadFixPatch::ServerPath(const std::string& fileName) {
    const char* build = AppConfig::debugMode ? "Debug/" : "Release/";
    // Every provider other than Apple uses the ANDROID folder. A debug build of version 12 on
    // Apple asks for "Fix/12/Debug/IOS/" plus the file name.
    const char* platform = Util::GetIapProvider() == IapProvider::Apple ? "IOS/" : "ANDROID/";
    return AppConfig::FixPatchUrl() + "Fix/" + std::to_string(AppConfig::Version) + "/" + build + platform +
           fileName;
}

bool LoadFixPatch::Verify(std::string_view bytes, std::string_view signature) {
    const auto key = publicKey();
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return false;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 takes no separate digest, hence the null digest argument and the one-shot verify
    // call over the whole text.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    // Compared with 1 because OpenSSL reports a bad signature as 0 and other errors possibly as
    // negative values, which would count as true.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            bytes.size()) == 1;
}

void LoadFixPatch::DownLoadFixFile() {
    const fs::path folder = Folder();
    const fs::path checksum = folder / ChecksumName;
    std::error_code ec;
    // Removed first, so the callback cannot mistake the checksum of an earlier run for a new one.
    // If none arrives, it returns and leaves the present patch alone.
    removeQuietly(checksum);
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);
    Download::TavoDownloadManager::Instance()->AddTask(
        ServerPath(ChecksumName), folder.string(), [folder, checksum](std::string) {
            const auto text = engine::Files::read(checksum);
            if (!text || text->empty()) return;
            const fs::path patch = folder / PatchName();
            if (TavoUtils::GetMD5HashFromFile(patch) == *text) return;
            // Both files go before either is queued, so an old signature is not left beside a new
            // patch.
            removeQuietly(patch);
            removeQuietly(patch.string() + SignatureSuffix);
            auto* queue = Download::TavoDownloadManager::Instance();
            queue->AddTask(ServerPath(PatchName()), folder.string());
            queue->AddTask(ServerPath(PatchName() + SignatureSuffix), folder.string());
        });
}

void LoadFixPatch::LoadFixFile() {
    const fs::path patch = Folder() / PatchName();
    const fs::path signaturePath = patch.string() + SignatureSuffix;
    std::error_code ec;
    // Having no patch is the normal case and ends here, without touching a signature file.
    if (!fs::is_regular_file(patch, ec)) return;
    // The bytes checked are the bytes handed on: the file is never opened a second time.
    const auto bytes = engine::Files::read(patch);
    const auto signature = engine::Files::read(signaturePath);
    if (!bytes || !signature || !Verify(*bytes, *signature)) {
        // A patch that lacks its signature or fails the check is deleted with it, so the next
        // checksum comparison can fetch both again.
        removeQuietly(patch);
        removeQuietly(signaturePath);
        return;
    }
    // The stream holds its own copy of the verified bytes, and its ownership passes to the
    // interpreter.
    sdk::PatchInterpreter::current().load(std::make_unique<std::istringstream>(*bytes), true);
}

}  // namespace Vastrel
