#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "events/GActivity.h"
#include "races/RaceUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorrel {

/// What both races' start dialogs share: the time left while the race is Ready, and a start
/// that passes through the profile editor the first time, joins a room and hands over to the
/// race's next screen; a failed join leaves the dialog for another try.
class RaceStartUI : public RaceUI {
  public:
    engine::Button* startBtn = nullptr;
    engine::Text* rankCountdownText = nullptr;
    engine::Button* closeBtn = nullptr;

    virtual void initView() = 0;
    /// Empty outside Ready.
    void setCountdownText();
    void onStartBtnClick();
    void doStartBtnClick();
    void onCloseBtnClick();
    virtual void closeUI() = 0;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void update() override;

  protected:
    virtual GActivity& race() const = 0;
    virtual int secondsLeft() const = 0;
    virtual const char* owner() const = 0;
    virtual engine::Task<bool> join() = 0;
    /// After a join that placed the player in a running race.
    virtual void onJoined() = 0;

  private:
    static engine::Task<void> JoinFlow(engine::Ref<RaceStartUI> self);
};

}  // namespace Quorrel
