#pragma once

#include <functional>
#include <memory>

#include "level/FailQuitPages.h"

namespace engine {
class Button;
}

namespace Quorrel {

/// The fail screen "LevelFailUI", opened on giving up a continue dialog: after its pages, OK
/// retries the level and Cancel quits to the home screen; Close goes back to the dialog. The
/// dialog that opened it hands it the two callbacks that do the work.
class LevelFailUI : public FailQuitPages {
  public:
    ENGINE_COMPONENT_NAME(LevelFailUI)

    engine::Button* okBtn = nullptr;
    engine::Button* cancelBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* okBtnN = nullptr;
    engine::Button* cancelBtnN = nullptr;
    engine::Button* closeBtnN = nullptr;
    std::function<void()> quitGame;
    std::function<void()> retryGame;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;

    void OnOk();
    void OnCancel();
    void OnClose();
    void doQuitGame();
    /// Without a life the lives screen comes first; its close brings this screen back.
    void doRetryGame();
};

}  // namespace Quorrel
