#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "foundation/data/CipherError.h"
#include "foundation/data/Storage.h"

namespace Vastrel::Data {

/// Reads and writes a record as one encrypted file named after it in the data folder.
class StorageHelp {
  public:
    /// The storage key: the start sequence's value, else the setting "keys.storage".
    static std::string StorageKey();
    static void SetStorageKey(std::string key);

    static std::filesystem::path GetDataFilePath(const Storage& record);

    /// Replaces `record` with the one its file holds. A missing file keeps the defaults
    /// silently; an unreadable one is logged and moved aside, and the defaults stay. An
    /// unusable key or IV leaves the file where it is: its bytes may be sound.
    template <class T>
    static void Load(T& record) {
        const std::string name = record.GetName();
        Storage::LoadingName = name;
        bool readable = false;
        try {
            if (const auto json = ReadFile(record)) {
                T fresh{};
                JsonMapper::ReadInto(*json, fresh);
                fresh.CheckLoaded();
                readable = true;
                record = std::move(fresh);
                record.AfterLoad();
            }
        } catch (const std::exception& e) {
            const auto* cipher = dynamic_cast<const CipherError*>(&e);
            if (cipher && cipher->isKeyProblem())
                KeyUnusable(record, e.what());
            else
                LoadFailed(record, e.what(), !readable);
        }
        Storage::LoadingName = "";
    }

    /// Writes the record's file atomically, then runs `AfterSave`; failures are logged.
    static void Save(Storage& record);

    /// The record file's JSON after `BeforeLoad`: nothing when there is no file; throws when
    /// it is unreadable.
    static std::optional<Json> ReadFile(Storage& record);
    /// Deciphers and parses a record file's text. Throws naming the failing stage.
    static Json Decode(const std::string& text);
    static std::string Encode(const Json& json);

    /// Nothing when the storage key can read the records in `folder`; else why the game must
    /// not start, naming the setting but never the key. A key that deciphers not one of the
    /// record files there while at least one is whole cipher text is taken for the wrong key,
    /// not for damage: starting would move every record aside and save afresh over them.
    /// Reads only.
    static std::optional<std::string> KeyFitsNoRecord(const std::filesystem::path& folder);

    /// Tests only: runs between the flush of the temporary file and its rename.
    static inline std::function<void()> BeforeRenameForTest;
    static void ResetForTest();

  private:
    /// Once per process, at the records' first use: removes temporary files that killed saves
    /// left, and says on standard error when `folder` takes no files.
    static void PrepareFolderOnce(const std::filesystem::path& folder);
    /// Logs and says on standard error that the key, not the file, failed.
    static void KeyUnusable(const Storage& record, const std::string& message);
    /// Logs the failure and, when the file itself is unreadable, keeps it aside.
    static void LoadFailed(const Storage& record, const std::string& message, bool moveAside);
};

}  // namespace Vastrel::Data
