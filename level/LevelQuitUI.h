#pragma once

#include <functional>
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "level/FailQuitPages.h"

namespace engine {
class Button;
}

namespace Quorrel {

/// The quit screen "LevelQuitUI", opened from the pause menu: after its pages, OK leaves the
/// level; Close goes back to it. Both wait for this screen's close before running the
/// callback the menu handed over.
class LevelQuitUI : public FailQuitPages {
  public:
    ENGINE_COMPONENT_NAME(LevelQuitUI)

    engine::Button* okBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* okBtnN = nullptr;
    std::function<void()> quitGame;
    std::function<void()> closeAction;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;

    void OnOk();
    void OnClose();

  private:
    enum class Then { Quit, Back };
    static engine::Task<void> CloseThen(engine::Ref<LevelQuitUI> self, Then then);
};

}  // namespace Quorrel
