#pragma once

#include <functional>
#include <string>

namespace engine {
struct SpriteDef;
}

namespace Quorrel {

/// The player profile's operations over the saved AvatarData: the editor, the avatar pictures
/// "rank/avatar1" to "rank/avatar28" and the random nick name. It keeps no state of its own.
class AvatarLogic {
  public:
    static constexpr int avatarCount = 28;

    void Init() {}
    /// Opens the profile editor, which runs `action` when it closes. With `isInited` the editor
    /// is an optional first step: once it has been opened anywhere, `action` runs at once. A
    /// window that cannot open is logged and `action` runs at once, so the caller's step is not
    /// lost.
    void openAvatarUI(std::function<void()> action, bool isInited);
    /// The picture number an avatar number shows: 1..28 stay, larger numbers wrap around, 0 and
    /// below give 1.
    static int AvatarPictureNumber(int avatarIndex);
    /// The picture of an avatar number; null when the atlas lacks it.
    const engine::SpriteDef* getAvatarSpriteByAIndex(int avatarIndex) const;
    /// A non-empty name and an avatar number above 0 replace the saved ones; the profile is saved.
    void ChangeNickNameAndAvatarIndex(const std::string& nickName, int avatarIndex);
    /// Any name of table "NickName", names in use not avoided.
    std::string GetRandomNickName() const;
};

}  // namespace Quorrel
