/*
 * Finds a help page's texts and picture by node name and holds on to the record the list passes
 * in.
 */
#include "level/HelpPageWidget.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(HelpPageWidget);

void HelpPageWidget::awake() {
    using Vastrel::UI::UIBind;
    Title = UIBind::Get<engine::Text>(node(), "Title", "HelpPageWidget");
    Description = UIBind::Get<engine::Text>(node(), "Description", "HelpPageWidget");
    ContentImage = UIBind::Get<engine::Image>(node(), "ContentImage", "HelpPageWidget");
}

void HelpPageWidget::UpdateData(const std::shared_ptr<SVData>& data) {
    // The cast shares ownership, so the record lives at least as long as the page holds it.
    Data = std::dynamic_pointer_cast<HelpSVData>(data);
}

}  // namespace Quorrel
