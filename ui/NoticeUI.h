#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorrel {

/// The generic message dialog: a title, a text, an OK button with a callback and a close button.
class NoticeUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(NoticeUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void InitNotice(const std::shared_ptr<Vastrel::BaseEventParams>& data);
    void Addlisner();

    engine::Text* TitleMsg = nullptr;
    engine::Text* ShowMsg = nullptr;
    engine::Button* Close = nullptr;
    engine::Button* OkBtn = nullptr;
    engine::Text* OkBtnText = nullptr;
    std::function<void()> onOK;
};

}  // namespace Quorrel
