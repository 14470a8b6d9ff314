#pragma once

#include <string>

#include "engine/anim/Tween.h"
#include "ui/BaseUI.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Quorrel {

/// The toast: a short text that fades in, stays half a second, fades out and closes itself.
/// Each ShowTip starts it again from the beginning.
class TipUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(TipUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void Init(const std::string& showmsg);
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

    engine::Text* ShowMsgText = nullptr;
    engine::CanvasGroup* ShowPanel = nullptr;
    /// The fade-in's end alpha; anything from 1 up shows the panel fully before the half second ends.
    float showTime = 2;
    engine::Tween tween;
};

}  // namespace Quorrel
