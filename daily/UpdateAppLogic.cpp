#include "daily/UpdateAppLogic.h"

#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "online/NativeUtil.h"
#include "ui/UIHelp.h"

namespace Quorrel {

using Vastrel::AppConfig;

UpdateAppLogic::UpdateType UpdateAppLogic::GetUpdateType() const {
    const auto& v = AppConfig::VersionConfig;
    int suggest = v.AppleSuggestVersion, force = v.AppleForceVersion;
    switch (Vastrel::Util::GetIapProvider()) {
        case Vastrel::IapProvider::GP:
            suggest = v.GPSuggestVersion;
            force = v.GPForceVersion;
            break;
        case Vastrel::IapProvider::Amazon:
            suggest = v.AmazonSuggestVersion;
            force = v.AmazonForceVersion;
            break;
        default:
            break;
    }
    if (force > AppConfig::Version) return UpdateType::ForceUpdate;
    if (suggest <= AppConfig::Version) return UpdateType::None;
    const auto& shown = DataMng::Instance().OtherData.UpdateShowTime;
    return Vastrel::DateTimeUtil::CalcDiffDay(shown, Vastrel::DateTimeUtil::Now()) > 0 ? UpdateType::Update
                                                                                       : UpdateType::None;
}

bool UpdateAppLogic::ShowIfNeeded() {
    if (GetUpdateType() == UpdateType::None) return false;
    UIHelp::Open("UpdateAppUI");
    auto& other = DataMng::Instance().OtherData;
    other.UpdateShowTime = Vastrel::DateTimeUtil::Now();
    other.Save();
    return true;
}

void UpdateAppLogic::UpdateApp() {
    Vastrel::NativeUtil::GoToStore(AppConfig::PackageName::AppleAppId());
}

}  // namespace Quorrel
