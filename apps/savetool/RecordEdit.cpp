/*
 * Rewrites fields of a saved record by way of its C++ type. The file's stem picks an instance of
 * one template from a table; that loads the record, edits its JSON, reads the result into a second
 * object, saves that and compares the file with it. Load and save find the file through the
 * current platform, so one rooted at the file's folder is installed for the length of the edit.
 */
#include "apps/savetool/RecordEdit.h"

#include <functional>
#include <map>

#include "analytics/FirebaseLocalData.h"
#include "analytics/TAData.h"
#include "analytics/TAPropertyTracker.h"
#include "engine/platform/Files.h"
#include "engine/platform/HeadlessPlatform.h"
#include "foundation/clock/NTPLocalTimeData.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/StorageHelp.h"

namespace Quorrel {
namespace {

using Vastrel::Data::Json;
using Vastrel::Data::JsonMapper;
using Vastrel::Data::StorageHelp;

using Fields = std::vector<std::pair<std::string, std::string>>;

// Works for a default-constructible record type with the calls used below. Every check on the
// fields comes before Save, so one refused field drops the whole set.
template <class T>
void edit(const Fields& fields) {
    T record;
    StorageHelp::Load(record);
    Json json = record.GetJObject();
    for (const auto& [name, text] : fields) {
        // A name must already be in the record's own JSON, so a misspelt one is refused instead of
        // being added.
        if (!json.contains(name))
            throw RecordEdit::Error("unknown field " + name + " of " + record.GetName());
        // With exceptions switched off, a failed parse yields a discarded value. 250 and "abc" in
        // quotes pass; a bare abc is refused.
        Json value = Json::parse(text, nullptr, false);
        if (value.is_discarded()) throw RecordEdit::Error("the value of " + name + " is not JSON: " + text);
        json[name] = std::move(value);
    }
    T changed;
    // Read as a load reads, so setters that report changes to analytics stay quiet.
    Vastrel::Data::Storage::LoadingName = record.GetName();
    // LoadingName is shared state, so it is cleared on the failing path as well as before Save.
    try {
        JsonMapper::ReadInto(json, changed);
        changed.CheckLoaded();
    } catch (const std::exception& e) {
        Vastrel::Data::Storage::LoadingName = "";
        throw RecordEdit::Error(e.what());
    }
    Vastrel::Data::Storage::LoadingName = "";
    changed.Save();
    // A save only logs its failures: the file itself says whether it holds the change.
    const auto written = StorageHelp::ReadFile(changed);
    if (!written || *written != changed.GetJObject())
        throw RecordEdit::Error(StorageHelp::GetDataFilePath(changed).string() +
                                ": the change could not be written");
}

// Keyed by file name without extension. A record type can be edited only if it has an entry here.
const std::map<std::string, std::function<void(const Fields&)>>& records() {
    static const std::map<std::string, std::function<void(const Fields&)>> all{
        {"PlayerData", edit<PlayerData>},
        {"OtherData", edit<OtherData>},
        {"SettingData", edit<SettingData>},
        {"StatData", edit<StatData>},
        {"DCData", edit<DCData>},
        {"IAPData", edit<IAPData>},
        {"LevelStatData", edit<LevelStatData>},
        {"LevelDiffData", edit<LevelDiffData>},
        {"RankData", edit<RankData>},
        {"AvatarData", edit<AvatarData>},
        {"NTPLocalTimeData", edit<Vastrel::NTPLocalTimeData>},
        {"FirebaseLocalData", edit<FirebaseLocalData>},
        {"RemoteConfigLocalData", edit<RemoteConfigClient::RemoteConfigLocalData>},
        {"TAData", edit<TAData>},
        {"TAPropertyLocalData", edit<TAPropertyTracker::TAPropertyLocalData>},
    };
    return all;
}

}  // namespace

void RecordEdit::Set(const std::filesystem::path& file, const Fields& fields) {
    if (file.extension() != ".dat") throw Error(file.string() + ": not a record file (.dat)");
    const auto it = records().find(file.stem().string());
    if (it == records().end()) throw Error(file.string() + ": no record is named " + file.stem().string());
    // A file that does not decipher is refused here: the record's own load would set it aside.
    const auto text = engine::Files::read(file);
    if (!text) throw Error(file.string() + ": cannot read the file");
    try {
        StorageHelp::Decode(*text);
    } catch (const std::exception& e) {
        throw Error(file.string() + ": " + e.what());
    }
    // Made absolute first because a bare "PlayerData.dat" has an empty parent path.
    engine::SystemPlatform platform(std::filesystem::absolute(file).parent_path());
    engine::setCurrentPlatform(&platform);
    try {
        it->second(fields);
    } catch (...) {
        // The platform is a local of this function, so the global pointer must be cleared before
        // an exception leaves it.
        engine::setCurrentPlatform(nullptr);
        throw;
    }
    engine::setCurrentPlatform(nullptr);
}

}  // namespace Quorrel
