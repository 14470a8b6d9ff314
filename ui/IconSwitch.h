#pragma once

#include "engine/ui/Button.h"
#include "ui/BindableEvent.h"

namespace engine {
class Node;
}

namespace Quorrel {

/// An on/off switch button (music, sound, vibration, notifications): each click flips it and
/// reports the new state; setting `Status` shows a state without reporting it.
class IconSwitch : public engine::Button {
  public:
    ENGINE_COMPONENT_NAME(IconSwitch)

    engine::Node* CloseBG = nullptr;
    engine::Node* OpenBG = nullptr;
    BindableEvent<bool> onChange;
    bool isOpen = false;

    bool Status() const { return isOpen; }
    void SetStatus(bool open);
    void Change();

    void awake() override;

  private:
    void show();
};

}  // namespace Quorrel
