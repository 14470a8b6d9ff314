/*
 * Plays an icon's show and hide animations and remembers the last one in isShow, so that enabling
 * it again restores the matching pose.
 */
#include "ui/IconAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace Quorrel {

ENGINE_COMPONENT(IconAnim);

void IconAnim::awake() {
    anim = node()->get<engine::Animator>();
    if (!anim) engine::Log::error("IconAnim: no animator on " + node()->name());
}

void IconAnim::onEnable() {
    if (anim) anim->play(isShow ? "ItemIdle" : "ItemHide", 0, 0);
}

void IconAnim::show() {
    if (anim) anim->play("ItemShow", 0, 0);
    // Recorded even when there is no animator to play.
    isShow = true;
}

void IconAnim::hide() {
    if (anim) anim->play("ItemHide", 0, 0);
    isShow = false;
}

}  // namespace Quorrel
