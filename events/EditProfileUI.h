#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/BaseUI.h"

namespace engine {
class Button;
class InputField;
class Node;
}  // namespace engine

namespace Quorrel {

class AvatarSelectItem;

/// The profile editor "EditProfileUI": a nick name (typed or drawn at random) and one of the
/// avatar cells; confirm saves both. Every opening rebuilds the view from the saved profile.
class EditProfileUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(EditProfileUI)

    static constexpr size_t maxNameLength = 15;

    engine::Button* CloseBtn = nullptr;
    engine::InputField* InputName = nullptr;
    engine::Button* RandomBtn = nullptr;
    engine::Node* AvatarGroup = nullptr;
    /// The cell prefab copied for missing cells.
    std::string item = "UI/Widgets/AvatarSelectItem";
    std::vector<AvatarSelectItem*> headList;
    /// Its length is the number of cells.
    std::vector<std::string> spriteArray;
    int selectIndex = -1;
    engine::Button* ConfirmBtn = nullptr;
    /// Runs once, when the window closes through its buttons.
    std::function<void()> closeAction;

    /// The first `maxNameLength` characters of a UTF-8 text, never splitting a character.
    static std::string CutName(const std::string& text);

    void onInputEnd(const std::string& text);
    void onRandomBtnClick();
    void onSelectItem(int index);
    void onConfirmBtnClick();
    void CloseUI();

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnResume() override { BaseUI::OnResume(); }
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  private:
    void initView();
};

}  // namespace Quorrel
