#pragma once

#include <functional>
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "foundation/data/JsonMapper.h"
#include "online/SaveLoadBaseUI.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The last question before saving over the cloud copy or loading it. Its arrows tell what
/// confirming does to the copy that is overwritten: the cloud copy when saving, the local
/// progress when loading.
class SaveLoadConfirmUI : public SaveLoadBaseUI {
  public:
    ENGINE_COMPONENT_NAME(SaveLoadConfirmUI)

    void OnCreate() override;
    void initSaveView();
    void initLoadView();

    engine::Image* panelBg = nullptr;
    engine::Text* contentText = nullptr;
    engine::Text* lvText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* okBtnText = nullptr;
    engine::Node* redArrow = nullptr;
    engine::Node* greenArrow = nullptr;
    engine::Node* coinRedArrow = nullptr;
    engine::Node* coinGreenArrow = nullptr;
    engine::Button* okBtn = nullptr;
    engine::Button* cancelBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    std::function<void()> okAction;
    bool isSave = false;

  private:
    static engine::Task<void> OnSaveOk(engine::Ref<SaveLoadConfirmUI> self);
    void OnOk();
    /// The arrows from the incoming summary against the one it replaces.
    void showArrows(const Vastrel::Data::Json& incoming, const Vastrel::Data::Json& replaced);
};

}  // namespace Quorrel
