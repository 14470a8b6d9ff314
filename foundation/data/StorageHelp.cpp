/*
 * Turns records into encrypted files and back. Saving dumps a record's JSON, encrypts it under the
 * storage key and replaces the file; reading runs the same steps backwards, and the Load template
 * sorts whatever is thrown into a key problem, which leaves the file in place, or damage, which
 * moves it aside. The key override and the once-only folder check are state shared by all records,
 * so the override has to be set before the first record is read or saved.
 */
#include "foundation/data/StorageHelp.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "foundation/data/SecurityUtil.h"

namespace Vastrel::Data {
namespace {

// Empty until SetStorageKey fills it; from then on it wins over the setting for reading and
// writing alike.
std::optional<std::string>& keyOverride() {
    static std::optional<std::string> key;
    return key;
}

// Set by the first path request, so the folder check runs once however many records follow.
std::atomic<bool> folderChecked{false};

// The first free name beside the file: "<Name>.dat.bad", then "<Name>.dat.bad1", ...
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::filesystem::path aside = file;
    aside += ".bad";
    // With ".bad" and ".bad1" both taken, the loop tries ".bad1", then ".bad2", and returns the
    // latter.
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = file;
        aside += ".bad" + std::to_string(n);
    }
    return aside;
}

}  // namespace

std::string StorageHelp::StorageKey() {
    if (keyOverride()) return *keyOverride();
    return engine::Settings::getString("keys.storage");
}

void StorageHelp::SetStorageKey(std::string key) {
    keyOverride() = std::move(key);
}

void StorageHelp::ResetForTest() {
    keyOverride().reset();
    folderChecked = false;
    BeforeRenameForTest = nullptr;
    Storage::LoadingName.clear();
}

// A record named SettingData gets "SettingData.dat". Asking for a path is also what triggers the
// folder preparation, so it happens before any record file is touched.
std::filesystem::path StorageHelp::GetDataFilePath(const Storage& record) {
    const std::filesystem::path folder = engine::currentPlatform().dataFolder();
    PrepareFolderOnce(folder);
    return folder / (record.GetName() + ".dat");
}

void StorageHelp::PrepareFolderOnce(const std::filesystem::path& folder) {
    // Each failed save is reported by itself, but a folder that takes no file at all is the
    // likelier cause and is said once, at the records' first use (start-up), in every build.
    if (folderChecked.exchange(true)) return;
    // A process killed mid-save leaves its temporary file; nothing else would ever remove it.
    engine::Files::removeStaleTemporaries(folder, ".dat");
    if (engine::Files::canWriteIn(folder)) return;
    std::fprintf(stderr, "the data folder %s cannot be written: progress will not be kept\n", folder.c_str());
}

Json StorageHelp::Decode(const std::string& text) {
    std::string plain;
    try {
        plain = SecurityUtil::Decrypt(text, StorageKey());
    } catch (const CipherError& e) {
        // Rethrown unchanged because Load recognises a key problem by its CipherError type;
        // wrapped like the others, it would get a possibly sound file moved aside.
        if (e.isKeyProblem()) throw;
        throw std::runtime_error(std::string("cannot decipher: ") + e.what());
    }
    try {
        return Json::parse(plain);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
}

// Meant to run before any record is loaded, since a wrong key looks like damage to Decode and each
// Load would move its file aside.
std::optional<std::string> StorageHelp::KeyFitsNoRecord(const std::filesystem::path& folder) {
    size_t ciphered = 0;
    std::error_code ec;
    // The error_code forms end the loop instead of throwing when the folder is missing or cannot
    // be listed.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // Files kept aside end in ".bad" or ".bad1", not ".dat", so old damage does not count
        // against the key.
        if (it->path().extension() != ".dat" || !it->is_regular_file(typeError)) continue;
        const auto text = engine::Files::read(it->path());
        if (!text) continue;
        try {
            // One record that deciphers to an object proves the key; the remaining files need no
            // look, and damaged ones among them are left to Load.
            if (Decode(*text).is_object()) return std::nullopt;
        } catch (const std::exception&) {
        }
        // Text that is not Base64 of whole cipher blocks is damaged under any key.
        try {
            const std::string bytes = SecurityUtil::fromBase64(*text);
            // AES works in blocks of 16 bytes: 32 decoded bytes could be a record under another
            // key, while 20 can only be a damaged one.
            if (!bytes.empty() && bytes.size() % 16 == 0) ++ciphered;
        } catch (const CipherError&) {
        }
    }
    // No evidence against the key: a first start with no records, or only files that are damaged
    // under any key.
    if (ciphered == 0) return std::nullopt;
    return "the storage key (setting keys.storage) deciphers none of the " + std::to_string(ciphered) +
           " record files in " + folder.string() +
           ": it is not the key they were saved with; they are left as they are";
}

std::string StorageHelp::Encode(const Json& json) {
    return SecurityUtil::Encrypt(JsonMapper::Dump(json), StorageKey());
}

std::optional<Json> StorageHelp::ReadFile(Storage& record) {
    const auto path = GetDataFilePath(record);
    // Returning here skips BeforeLoad, so that hook runs only when there is a file to read.
    if (!std::filesystem::exists(path)) return std::nullopt;
    record.BeforeLoad();
    const auto text = engine::Files::read(path);
    if (!text) throw std::runtime_error("cannot read the file");
    Json json = Decode(*text);
    // Text such as "[]" or "3" is valid JSON but has no named fields; throwing makes Load treat
    // the file as damaged.
    if (!json.is_object()) throw std::runtime_error("the file holds no JSON object");
    return json;
}

void StorageHelp::LoadFailed(const Storage& record, const std::string& message, bool moveAside) {
    engine::Log::error("DataMng Load Fail: " + message + ",FileName:" + record.GetName());
    // False when the content had already passed CheckLoaded and a later step such as AfterLoad
    // threw; the file is good then and stays in place.
    if (!moveAside) return;
    const auto path = GetDataFilePath(record);
    std::error_code ec;
    // A free name is needed because a rename can replace an existing file, losing the copy kept
    // earlier.
    const auto aside = asideName(path);
    // This runs inside Load's catch block, so a failed rename is taken as an error code rather
    // than thrown out of Load.
    std::filesystem::rename(path, aside, ec);
    // The log is off in release builds, and a player starting afresh must be able to tell why.
    // The message may quote the file's text, so only the names are printed.
    if (ec) {
        engine::Log::error("DataMng Load Fail: cannot move " + path.filename().string() +
                           " aside: " + ec.message());
        std::fprintf(stderr, "the record %s could not be read and starts afresh\n", record.GetName().c_str());
    } else {
        std::fprintf(stderr, "the record %s could not be read; its file is kept as %s\n",
                     record.GetName().c_str(), aside.filename().string().c_str());
    }
}

void StorageHelp::KeyUnusable(const Storage& record, const std::string& message) {
    engine::Log::error("DataMng Load Fail: " + message + ",FileName:" + record.GetName());
    std::fprintf(stderr, "the record %s could not be read with this build's key; its file is left as it is\n",
                 record.GetName().c_str());
}

void StorageHelp::Save(Storage& record) {
    try {
        // The whole text is built before the file is touched, so a throwing getter or an unusable
        // key leaves the last saved file as it was.
        const std::string data = Encode(record.GetJObject());
        const auto path = GetDataFilePath(record);
        if (!engine::Files::writeAtomic(path, data, BeforeRenameForTest))
            throw std::runtime_error("cannot write " + path.filename().string());
        // Reached only after the new file is in place, so the hook can rely on the write having
        // succeeded.
        record.AfterSave();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("DataMng Save Fail: ") + e.what());
        std::fprintf(stderr, "the record %s could not be saved\n", record.GetName().c_str());
    }
}

}  // namespace Vastrel::Data
