// A saved record's file read into its record, as every start reads it. The first byte picks
// the record; with its high bit the rest is the file as stored, else the record's JSON text,
// which is enciphered with the storage key as a save would. A file that does not read leaves
// the defaults (the load catches every error itself); whatever was loaded must come back the
// same after a save and a load, or progress would change on its own across starts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "analytics/FirebaseLocalData.h"
#include "board/content/LevelDiffData.h"
#include "daily/DCData.h"
#include "events/AvatarData.h"
#include "events/RankData.h"
#include "foundation/analytics/LevelStatData.h"
#include "foundation/analytics/StatData.h"
#include "foundation/clock/NTPLocalTimeData.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/data/OtherData.h"
#include "foundation/data/PlayerData.h"
#include "foundation/data/SecurityUtil.h"
#include "foundation/data/SettingData.h"
#include "foundation/data/StorageHelp.h"
#include "monetization/IAPData.h"
#include "tests/fuzz/support/FuzzWorld.h"
#include "ui/ThemeData.h"

namespace {

using namespace Quorrel;
using Vastrel::Data::JsonMapper;
using Vastrel::Data::StorageHelp;

template <class T>
void loadSaveLoad(const fuzzing::Choice& input) {
    T probe{};
    const auto file = StorageHelp::GetDataFilePath(probe);
    fuzzing::writeBytes(
        file, input.raw() ? std::string(input.rest)
                          : Vastrel::Data::SecurityUtil::Encrypt(input.rest, StorageHelp::StorageKey()));
    T record{};
    StorageHelp::Load(record);
    const std::string loaded = JsonMapper::Dump(record.GetJObject());
    StorageHelp::Save(record);
    T again{};
    StorageHelp::Load(again);
    const std::string reloaded = JsonMapper::Dump(again.GetJObject());
    if (reloaded != loaded)
        fuzzing::fail(probe.GetName() + " changed across a save and a load:\n" + loaded + "\n" + reloaded);
}

using Load = void (*)(const fuzzing::Choice&);

const std::vector<Load> records = {
    &loadSaveLoad<PlayerData>,
    &loadSaveLoad<OtherData>,
    &loadSaveLoad<DCData>,
    &loadSaveLoad<IAPData>,
    &loadSaveLoad<SettingData>,
    &loadSaveLoad<StatData>,
    &loadSaveLoad<LevelStatData>,
    &loadSaveLoad<LevelDiffData>,
    &loadSaveLoad<RankData>,
    &loadSaveLoad<AvatarData>,
    &loadSaveLoad<FirebaseLocalData>,
    &loadSaveLoad<RemoteConfigClient::RemoteConfigLocalData>,
    &loadSaveLoad<Vastrel::NTPLocalTimeData>,
    &loadSaveLoad<ThemeData>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::world();
    const fuzzing::Choice input = fuzzing::choose(data, size);
    records[input.among(records.size())](input);
    fuzzing::clearDataFolder();
    return 0;
}
