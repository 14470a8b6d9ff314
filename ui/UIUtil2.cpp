/*
 * Groups helpers for screens: restoring purchases, checking the connection, reading animation
 * lengths, fitting images to a height and forcing layout. OnRestore checks the connection first
 * and then starts restoreFlow, a coroutine that runs on after OnRestore has returned.
 */
#include "ui/UIUtil2.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Task.h"
#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/core/BaseEventParams.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIHelp.h"

namespace Quorrel {

namespace {

void promptNetworkUnavailable() {
    UIHelp::Prompt("Please connect to the internet and try again.", "NETWORK UNAVAILABLE");
}

// The busy overlay stays up only while the store answers, so no second restore can start.
engine::Task<void> restoreFlow() {
    UIHelp::OpenWaiting();
    auto restore = LogicMng::Instance().IAPLogic.Restore();
    const bool restored = co_await restore;
    // Closed before the result is examined, so the overlay is gone on both the failure and the
    // success path before a prompt opens.
    UIHelp::CloseWaiting();
    if (!restored) {
        UIHelp::Prompt("Restore failed, please try again! If this persists, please contact us!", "RESTORE");
        co_return;
    }
    // The message depends on the player's remove-ad state, not only on the restore result. The
    // shop refresh below is sent in both cases, but not after a failed restore.
    if (DataMng::Instance().PlayerData.IsRemoveAd())
        UIHelp::Prompt("Restore successful!", "RESTORE");
    else
        UIHelp::Prompt(
            "No purchase needed to be restored. Please make sure to use the correct account that you "
            "purchased in the Store.",
            "RESTORE");
    Vastrel::BaseEventParams refresh;
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(TavoEventName::RefreshShopList,
                                                                         &refresh);
}

}  // namespace

void UIUtil2::OnRestore() {
    if (!Vastrel::Util::IsInternetReachable()) {
        promptNetworkUnavailable();
        return;
    }
    restoreFlow().detach("UIUtil2::OnRestore");
}

bool UIUtil2::checkInternetReachable() {
    if (Vastrel::Util::IsInternetReachable()) return true;
    promptNetworkUnavailable();
    return false;
}

float UIUtil2::getAnimStateLength(const engine::Animator* animator, std::string_view stateName) {
    // Only the current state can be measured, so asking about another state gives 0, the same
    // answer as for a missing animator or a length that is not finite.
    if (!animator || animator->currentStateName() != stateName) return 0;
    const double length = animator->currentStateLength();
    return std::isfinite(length) ? static_cast<float>(length) : 0;
}

void UIUtil2::SetScaleImageSizeFitHeight(engine::Image* icon, engine::Node* rectTransform) {
    icon->setNativeSize();
    const engine::SpriteDef* sprite = icon->spriteDef();
    if (!sprite || sprite->size.y <= 0) return;
    // Scales the whole rect evenly and leaves its size alone: a rect 50 high with a sprite 200
    // high gets scale 0.25.
    rectTransform->setLocalScale(rectTransform->size().y / sprite->size.y);
}

void UIUtil2::SetImageSizeFitHeight(engine::Image* icon, engine::Node* rectTransform) {
    icon->setNativeSize();
    const engine::SpriteDef* sprite = icon->spriteDef();
    const float height = rectTransform->size().y;
    if (!sprite || sprite->size.y <= 0 || height <= 0) return;
    // Dividing both sides by one factor keeps the proportions. A 200 by 100 icon with a sprite 100
    // high and a rect 50 high has f = 2 and becomes 100 by 50; here the icon's size changes, not
    // its scale.
    const float f = sprite->size.y / height;
    const engine::Vec2 own = icon->node()->size();
    icon->node()->setSizeWithCurrentAnchors(0, own.x / f);
    icon->node()->setSizeWithCurrentAnchors(1, own.y / f);
}

// The engine lays out every group in one pass, content sizes first, so a rebuild of one rect
// is the whole pass run now.
void UIUtil2::ResizeContent(engine::Node* obj) {
    // Without a ContentSizeFitter on the node itself nothing happens, whereas Resize1Content runs
    // the pass for any node that is not null.
    if (obj && obj->get<engine::ContentSizeFitter>()) engine::LayoutGroup::forceLayout();
}

void UIUtil2::Resize1Content(engine::Node* obj) {
    if (obj) engine::LayoutGroup::forceLayout();
}

}  // namespace Quorrel
