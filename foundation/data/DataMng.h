#pragma once

#include <memory>
#include <string>

#include "board/content/LevelDiffData.h"
#include "daily/DCData.h"
#include "events/AvatarData.h"
#include "events/RankData.h"
#include "foundation/analytics/LevelStatData.h"
#include "foundation/analytics/StatData.h"
#include "foundation/data/OtherData.h"
#include "foundation/data/PlayerData.h"
#include "foundation/data/SettingData.h"
#include "foundation/data/StorageHelp.h"
#include "monetization/IAPData.h"

namespace Quorrel {

/// The one holder of the ten core saved records, made and loaded on first use; builds and
/// applies the cloud-save bundle. Other parts change the records in place and save them.
class DataMng {
  public:
    static DataMng& Instance();
    /// Forgets the instance so the next use loads from the (fresh) data folder. Tests only.
    static void ResetForTest();

    /// The same as StorageHelp::Load: records of other owners load through it.
    template <class T>
    static void Load(T& record) {
        Vastrel::Data::StorageHelp::Load(record);
    }

    /// The cloud-save bundle: the ten cloud records by name, in their fixed order, compact.
    std::string GetAllData();
    /// Applies a cloud-save bundle. Every member present is read first; a member that does not
    /// read throws (naming it) before any record changes. Then each is replaced and saved.
    void SetAllData(const std::string& content);

    Quorrel::PlayerData PlayerData;
    Quorrel::OtherData OtherData;
    Quorrel::DCData DCData;
    Quorrel::IAPData IAPData;
    Quorrel::SettingData SettingData;
    Quorrel::StatData StatData;
    Quorrel::LevelStatData LevelStatData;
    Quorrel::LevelDiffData LevelDiffData;
    Quorrel::RankData RankData;
    Quorrel::AvatarData AvatarData;

  private:
    DataMng() = default;
    void LoadAll();
};

}  // namespace Quorrel
