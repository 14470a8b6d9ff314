#pragma once

#include <memory>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "level/DotSign.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quorrel {

class PageView;
class UIScrollViewH;

/// The rules of the game as a row of pages: swiped or stepped through with the left and right
/// buttons, one dot per page marking the current one. The pages live in the template; the
/// screen drives only the paging and the dots.
class HelpUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(HelpUI)

    engine::Button* CloseBtn = nullptr;
    engine::Button* LeftBtn = nullptr;
    engine::Button* RightBtn = nullptr;
    UIScrollViewH* scrollViewH = nullptr;
    PageView* pageView = nullptr;
    engine::Node* PointParnet = nullptr;
    engine::Node* PointItem = nullptr;
    /// The number of pages, set in the template.
    int TotalPageNumber = 1;
    int Index = 0;
    std::vector<DotSign*> PointList;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    /// Steps by `offsetIndex` pages from the pager's page, kept inside the pages.
    void ChangePage(int offsetIndex);
    void OnPageChanged(int index);
    void OnCloseBtnClick();
    void InitData() { Index = 0; }

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  private:
    void InitView();
    void Refresh();
};

}  // namespace Quorrel
