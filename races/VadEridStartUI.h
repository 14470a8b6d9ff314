#pragma once

#include <memory>
#include <vector>

#include "races/RaceUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorrel {

/// The Zir Oder start dialog "VadEridStartUI": the invitation (by the place of the player's
/// last race in this window), the rule with the target and the time left; start joins a room
/// and hands over to the room window.
class VadEridStartUI : public RaceUI {
  public:
    ENGINE_COMPONENT_NAME(VadEridStartUI)

    engine::Button* startBtn = nullptr;
    engine::Text* rankCountdownText = nullptr;
    std::vector<engine::Text*> desArray;
    engine::Text* levelDes = nullptr;
    engine::Button* closeBtn = nullptr;

    void initView();
    void setCountdownText();
    void onStartBtnClick();
    void doStartBtnClick();
    void onCloseBtnClick();
    /// Runs the opener's callback; closes only while the dialog is still on the screen stack.
    void closeUI();

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void update() override;

  private:
    static engine::Task<void> JoinFlow(engine::Ref<VadEridStartUI> self);
};

}  // namespace Quorrel
