#pragma once

#include <functional>
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "online/SaveLoadBaseUI.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The local progress beside the account's cloud copy, with the one action of its view: Save
/// (local to cloud) or Load (cloud to local). Load is only offered with a cloud copy.
class CloudDataSelectUI : public SaveLoadBaseUI {
  public:
    ENGINE_COMPONENT_NAME(CloudDataSelectUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void initSaveView();
    void initLoadView();

    engine::Text* cloudTimeText = nullptr;
    engine::Text* cloudLvText = nullptr;
    engine::Text* cloudCoinText = nullptr;
    engine::Node* cloudDataNode = nullptr;
    engine::Node* cloudNoDataNode = nullptr;
    engine::Text* localTimeText = nullptr;
    engine::Text* localLvText = nullptr;
    engine::Text* localCoinText = nullptr;
    engine::Node* arrow = nullptr;
    engine::Node* arrowDown = nullptr;
    engine::Button* saveBtn = nullptr;
    engine::Button* loadBtn = nullptr;
    engine::Button* closeBtn = nullptr;

  private:
    static engine::Task<void> OnSave(engine::Ref<CloudDataSelectUI> self);
    void OnLoad();
};

}  // namespace Quorrel
