/*
 * Fetches the promotion settings and creatives, downloads missing files and then fills the home
 * block and the level-clear bar. UpdateServerInfo sets isUpdateServerInfoFinished as its last
 * change of state, and until then the methods that fill blocks refuse to work. Choosing is left to
 * crossPromotionLogic, while LoadAd puts a chosen creative into its block in the background. The
 * shared updateGeneration lets a newer update silence an older one.
 */
#include "online/CrossPromotion.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/net/UrlEscape.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "foundation/analytics/CrossPromotionTrackEvents.h"
#include "foundation/core/Util.h"
#include "online/CrossPromotionNetwork.h"
#include "online/Downloader.h"
#include "ui/UIUtil.h"

namespace Quorrel {

CrossPromotion& CrossPromotion::Instance() {
    static CrossPromotion instance;
    return instance;
}

void CrossPromotion::ResetForTest() {
    CrossPromotion& c = Instance();
    c.config = {};
    c.basicInfo = {};
    c.adInfos.clear();
    c.adLoader = AdLoader(&c);
    c.crossPromotionLogic = CrossPromotionLogic();
    c.isUpdateServerInfoFinished = false;
    // Raising the generation makes an update that is still waiting stop at its next check instead
    // of writing into the reset state.
    ++c.updateGeneration;
}

void CrossPromotion::Init(CrossPromotionConfig c) {
    config = std::move(c);
    crossPromotionTAEventTracker.RegisterEvents();
}

engine::Task<void> CrossPromotion::UpdateServerInfo() {
    CrossPromotion* self = this;  // the process-wide client
    // Another update may start during any wait below, so the number is compared again after each
    // one before shared state is written.
    const int mine = ++self->updateGeneration;
    self->isUpdateServerInfoFinished = false;
    const Vastrel::IapProvider store = Vastrel::Util::GetIapProvider();
    // A copy, so that one update uses the same settings throughout even if Init replaces them
    // during a wait.
    const CrossPromotionConfig cfg = self->config;
    const std::string country = engine::currentPlatform().device().regionCode;
    try {
        auto network = std::make_shared<CrossPromotionNetwork>(cfg);
        BasicInfo basic = co_await network->GetBasicInfo(store, cfg.App, country);
        if (mine != self->updateGeneration) co_return;
        self->basicInfo = basic;
        std::vector<AdInfo> infos = co_await network->GetAdInfos(cfg.UserId, store, cfg.App, country);
        if (mine != self->updateGeneration) co_return;
        self->adInfos = infos;
        co_await DownloadAllBlockAds(infos, cfg);
    } catch (const std::exception& e) {
        // A superseded run fails silently. For the newest one the finished flag stays false, so no
        // block is filled until a later update succeeds.
        if (mine == self->updateGeneration)
            engine::Log::error(std::string("CrossPromotion UpdateServerInfo Fail: ") + e.what());
        co_return;
    }
    if (mine != self->updateGeneration) co_return;
    const BasicInfo& b = self->basicInfo;
    // The limits and saved counts must be in place before the flag below lets the blocks select
    // creatives.
    self->crossPromotionLogic.Init(b.mainUIMaxSameAppNum, b.clearUIBlockNum, b.clearUIMaxCPDisplayNum,
                                   b.clearUIMaxAppDisplayNum);
    self->isUpdateServerInfoFinished = true;
    Vastrel::CrossPromotionUpdateServerInfoFinishedTrackEvent().Trigger();
}

// Takes its arguments by value because it outlives changes to the members while it waits. An
// exception ends the loop and fails the update, but files already fetched are found on disk and
// skipped next time.
engine::Task<void> CrossPromotion::DownloadAllBlockAds(std::vector<AdInfo> infos, CrossPromotionConfig cfg) {
    std::set<std::string> seen;
    const std::filesystem::path folder = cfg.LocalPathName();
    for (const AdInfo& info : infos) {
        if (!seen.insert(info.adName).second) continue;
        const auto file = engine::Files::safeJoin(folder, info.adName);
        // The name comes from the server; one that cannot be joined to the folder stops the update
        // before anything is written for it.
        if (!file) throw std::runtime_error("unusable adName");
        std::error_code ec;
        // With the error_code overload a failed lookup does not throw but counts as missing, so
        // the file is downloaded.
        if (std::filesystem::exists(*file, ec)) continue;
        co_await Vastrel::Downloader::Download(
            cfg.ServerResUrl + "/android/" + engine::escapeUrlComponent(info.adName), DownloadTimeout,
            file->string());
    }
}

std::optional<AppInfo> CrossPromotion::FindApp(const std::string& toApp) const {
    for (const AppInfo& app : basicInfo.appInfos)
        if (app.app == toApp) return app;
    return std::nullopt;
}

engine::Task<void> CrossPromotion::LoadAd(AdInfo adInfo, engine::Ref<BlockAdWidget> widget,
                                          PlacementType placementType, int clearPos) {
    CrossPromotion& self = Instance();
    engine::Ref<engine::Node> instance = co_await self.adLoader.LoadAd(adInfo.adName);
    // The widget may have been destroyed during the load. The loaded node then has no place to go
    // and is destroyed here, or it would be left behind.
    BlockAdWidget* target = widget.tryGet();
    if (!target) {
        if (engine::Node* orphan = instance.tryGet()) orphan->destroy();
        co_return;
    }
    target->Show(instance, self.FindApp(adInfo.toApp), adInfo, placementType, clearPos);
}

bool CrossPromotion::LoadMainUIAd(BlockAdWidget* blockAd) {
    if (!isUpdateServerInfoFinished) return false;
    const std::optional<AdInfo> adInfo = crossPromotionLogic.SelectMainUIAdInfo(adInfos);
    if (!adInfo) return true;
    // Runs on its own: the impression below is reported without waiting for the creative to
    // appear. The selection has already counted this game, so calling again moves on.
    LoadAd(*adInfo, blockAd, PlacementType::MainBlock, 0).detach("CrossPromotion LoadAd");
    Vastrel::CrossPromotionMainImpressionTrackEvent e;
    e.AppName = adInfo->toApp;
    e.AdName = adInfo->adName;
    e.Trigger();
    return true;
}

// Makes a full selection and throws it away. Nothing is counted, and LoadClearUIAds draws again,
// so its order may differ.
bool CrossPromotion::CanShowClearUIAds() {
    return isUpdateServerInfoFinished && !crossPromotionLogic.SelectClearUIAdInfos(adInfos).empty();
}

bool CrossPromotion::LoadClearUIAds(engine::Node* bar) {
    if (!isUpdateServerInfoFinished) return false;
    const std::vector<AdInfo> chosen = crossPromotionLogic.SelectClearUIAdInfos(adInfos);
    if (chosen.empty()) return true;
    const int n = static_cast<int>(chosen.size());
    const std::vector<BlockAdWidget*> blocks =
        Vastrel::UI::UIUtil::AddChildrenInLayoutGroup<BlockAdWidget>(bar, n);
    for (int i = 0; i < n && i < static_cast<int>(blocks.size()); ++i)
        LoadAd(chosen[static_cast<size_t>(i)], blocks[static_cast<size_t>(i)], PlacementType::ClearBlocks, i)
            .detach("CrossPromotion LoadAd");
    const float w = bar->child(0)->size().x;
    const float p = bar->parent() ? bar->parent()->size().x : 0;
    // At least as wide as the parent: three blocks of 200 need 3 * 200 + 30 * 2 = 660, so a parent
    // of 500 gives 660 and one of 1080 gives 1080. The early return on an empty choice ensures
    // that child 0 exists.
    bar->setSizeWithCurrentAnchors(
        0, std::max(p, static_cast<float>(n) * w + ClearBlockSpacing * static_cast<float>(n - 1)));
    // Selecting leaves the display counts alone, so they are raised here, once for each bar
    // filled.
    crossPromotionLogic.addClearUIDisplayNum(chosen);
    Vastrel::CrossPromotionClearImpressionTrackEvent e;
    e.AppNames.emplace();
    e.AdNames.emplace();
    for (const AdInfo& info : chosen) {
        e.AppNames->push_back(info.toApp);
        e.AdNames->push_back(info.adName);
    }
    e.Trigger();
    return true;
}

}  // namespace Quorrel
