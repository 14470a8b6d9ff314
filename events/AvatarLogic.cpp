/*
 * Works on the saved profile held by DataMng: it opens the editor window, writes a new name or
 * avatar number back, and turns avatar numbers into pictures. The caller's callback is either
 * handed to the editor or run on the spot.
 */
#include "events/AvatarLogic.h"

#include "engine/core/Log.h"
#include "events/EditProfileUI.h"
#include "events/RivalDraw.h"
#include "foundation/core/TavoResManager.h"
#include "foundation/data/DataMng.h"
#include "ui/UIHelp.h"

namespace Quorrel {

void AvatarLogic::openAvatarUI(std::function<void()> action, bool isInited) {
    auto& profile = DataMng::Instance().AvatarData;
    if (isInited && profile.hasOpenUI) {
        if (action) action();
        return;
    }
    // The flag is saved before the window is tried, so a failed open counts as opened too.
    if (!profile.hasOpenUI) {
        profile.hasOpenUI = true;
        profile.Save();
    }
    if (auto* editor = dynamic_cast<EditProfileUI*>(UIHelp::Open("EditProfileUI"))) {
        // The callback is moved only once the editor exists, so the failure path below still holds
        // it.
        editor->closeAction = std::move(action);
        return;
    }
    engine::Log::warning("<color=green>AvatarLogic-->openAvatarUI</color> EditProfileUI did not open");
    if (action) action();
}

int AvatarLogic::AvatarPictureNumber(int avatarIndex) {
    if (avatarIndex < 1) return 1;
    // 28 gives 27 % 28 + 1 = 28, and 29 gives 28 % 28 + 1 = 1.
    return (avatarIndex - 1) % avatarCount + 1;
}

const engine::SpriteDef* AvatarLogic::getAvatarSpriteByAIndex(int avatarIndex) const {
    return Vastrel::TavoResManager::Instance().LoadSprite("rank/avatar" +
                                                          std::to_string(AvatarPictureNumber(avatarIndex)));
}

void AvatarLogic::ChangeNickNameAndAvatarIndex(const std::string& nickName, int avatarIndex) {
    auto& profile = DataMng::Instance().AvatarData;
    if (!nickName.empty()) profile.setName(nickName);
    if (avatarIndex > 0 && avatarIndex != profile.AvatarIndex) {
        profile.AvatarIndex = avatarIndex;
        profile.Save();
    }
    profile.Save();
}

std::string AvatarLogic::GetRandomNickName() const {
    return RivalDraw::NickName({});
}

}  // namespace Quorrel
