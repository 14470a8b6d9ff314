/*
 * Shows one promoted creative and opens the game's store page when tapped. `Show` stores the game,
 * creative and placement together with the picture, and `OnSelect` later reads them to pick the
 * store id and to fill the click report. Hiding comes first in `Show`, so the block reappears only
 * once a new picture is in place.
 */
#include "online/BlockAdWidget.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "foundation/analytics/CrossPromotionTrackEvents.h"
#include "foundation/core/Util.h"
#include "online/NativeUtil.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(BlockAdWidget);

namespace {

constexpr const char* kOwner = "BlockAdWidget";

}  // namespace

// Called from both `awake` and `Show`, because `Show` may reach a block that has not woken yet;
// the flag makes the second call free.
void BlockAdWidget::Bind() {
    if (bound) return;
    bound = true;
    AdObj = Vastrel::UI::UIBind::Child(node(), "AdObj", kOwner);
    SelfButton = Vastrel::UI::UIBind::Get<engine::Button>(node(), "SelfButton", kOwner);
}

void BlockAdWidget::awake() {
    Bind();
    engine::Log::info("CrossPromotion BlockAdWidget isShowActive: " + Vastrel::Util::BoolText(isShowActive));
}

void BlockAdWidget::onEnable() {
    // Enabling happens again each time the block is hidden and shown, so the flag keeps the click
    // handler bound just once.
    if (buttonBound) return;
    buttonBound = true;
    Vastrel::UI::UIBind::Click(SelfButton, [this] { OnSelect(); });
}

void BlockAdWidget::Show(engine::Ref<engine::Node> adInstanceObj, std::optional<AppInfo> app, AdInfo ad,
                         PlacementType placement, int pos) {
    Bind();
    if (app) {
        Vastrel::Util::PrintJsonStr(*app, "CrossPromotion BlockAdWidget AppInfo:");
    } else {
        engine::Log::info("CrossPromotion BlockAdWidget AppInfo:null");
    }
    isShowActive = false;
    node()->setActive(false);
    if (engine::Node* instance = adInstanceObj.tryGet(); instance && AdObj) {
        appInfo = std::move(app);
        adInfo = std::move(ad);
        placementType = placement;
        clearPos = pos;
        // The old children go before the new instance is attached, or it would be destroyed with
        // them. The loop walks a copy, so destroying a child cannot disturb the iteration.
        for (const auto& child : std::vector(AdObj->children())) child->destroy();
        instance->setParent(AdObj, false);
        isShowActive = true;
        node()->setActive(true);
    }
    engine::Log::info("CrossPromotion Show isShowActive: " + Vastrel::Util::BoolText(isShowActive));
}

void BlockAdWidget::OnSelect() {
    // Stays empty both for a game without a catalogue entry and for one not sold in the running
    // store; either way no page opens and no click is reported.
    std::string id;
    if (appInfo) {
        switch (Vastrel::Util::GetIapProvider()) {
            case Vastrel::IapProvider::Amazon:
                id = appInfo->amazon;
                break;
            case Vastrel::IapProvider::GP:
                id = appInfo->googlePlay;
                break;
            case Vastrel::IapProvider::Apple:
                id = appInfo->apple;
                break;
        }
    }
    if (id.empty()) {
        engine::Log::error("BlockAdWidget OnSelect Should find appId for " +
                           (appInfo ? appInfo->app : adInfo.toApp));
        return;
    }
    Vastrel::NativeUtil::showAppStoreByIdString(id);
    // Only the level-clear report carries a position, since that placement shows several blocks.
    if (placementType == PlacementType::ClearBlocks) {
        Vastrel::CrossPromotionClearClickTrackEvent e;
        e.AppName = adInfo.toApp;
        e.AdName = adInfo.adName;
        e.AdPos = clearPos;
        e.Trigger();
    } else {
        Vastrel::CrossPromotionMainClickTrackEvent e;
        e.AppName = adInfo.toApp;
        e.AdName = adInfo.adName;
        e.Trigger();
    }
}

}  // namespace Quorrel
