#pragma once

#include <memory>

#include "races/RaceUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorrel {

/// The Vud Udad start dialog "RedUzavStartUI": the time left of the window; start joins a room
/// and shows the start reward in "RedUzavJoinUI" above it.
class RedUzavStartUI : public RaceUI {
  public:
    ENGINE_COMPONENT_NAME(RedUzavStartUI)

    engine::Button* startBtn = nullptr;
    engine::Text* rankCountdownText = nullptr;
    engine::Button* closeBtn = nullptr;

    void initView();
    void setCountdownText();
    void onStartBtnClick();
    void doStartBtnClick();
    void onCloseBtnClick();
    void closeUI();

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void update() override;

  private:
    static engine::Task<void> JoinFlow(engine::Ref<RedUzavStartUI> self);
};

}  // namespace Quorrel
