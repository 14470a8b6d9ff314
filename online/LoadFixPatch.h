#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Vastrel {

/// Keeps the code patch of this app version in the data folder's "Fix/<version>" and hands a
/// verified one to the patch interpreter, which in this game refuses every patch. A patch
/// travels with a detached Ed25519 signature (its name + ".sig") over its bytes, checked with
/// the public key of the build before anything is handed on. Nothing in the game starts it.
class LoadFixPatch {
  public:
    static constexpr const char* NameSetting = "FixPatch.Name";
    /// Base64 of the DER public key (as between the lines of its PEM form).
    static constexpr const char* PublicKeySetting = "FixPatch.PublicKey";
    static constexpr const char* ChecksumName = "md5.txt";
    static constexpr const char* SignatureSuffix = ".sig";

    /// Fetches the server's checksum and, when the local patch differs, queues the patch and
    /// its signature. Returns at once; the downloads run from the queue.
    void DownLoadFixFile();
    /// Verifies the local patch and hands its bytes to the interpreter; a patch whose signature
    /// is missing or wrong is deleted with its signature.
    void LoadFixFile();

    /// The server's address of `fileName` for this build.
    static std::string ServerPath(const std::string& fileName);
    static std::filesystem::path Folder();
    static std::string PatchName();
    /// Whether `signature` is the Ed25519 signature of `bytes` under the build's public key.
    static bool Verify(std::string_view bytes, std::string_view signature);
};

}  // namespace Vastrel
