/*
 * Fills a tool's price labels from the hint logic. The labels are looked up once in awake, and the
 * numbers are read again at each enable, so a price that changes while the widget stays enabled
 * shows only after the next enable.
 */
#include "monetization/HintCheaperWidget.h"

#include <string>

#include "engine/ui/Text.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(HintCheaperWidget);

using Vastrel::UI::UIBind;

void HintCheaperWidget::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    type = static_cast<ItemType>(properties.value("type", static_cast<int>(type)));
}

void HintCheaperWidget::awake() {
    OriginalTxt = UIBind::Get<engine::Text>(node(), "OriginalTxt", "HintCheaperWidget");
    CurrentTxt = UIBind::Get<engine::Text>(node(), "CurrentTxt", "HintCheaperWidget");
    // The last argument marks this label as optional; onEnable skips a label that is null.
    DeltaTxt = UIBind::Get<engine::Text>(node(), "DeltaTxt", "HintCheaperWidget", false);
}

void HintCheaperWidget::onEnable() {
    const HintLogic& hints = LogicMng::Instance().HintLogic;
    const int original = hints.GetOriginalPrice(type);
    const int current = hints.GetHintPrice(type);
    if (OriginalTxt) OriginalTxt->setText(std::to_string(original));
    if (CurrentTxt) CurrentTxt->setText(std::to_string(current));
    // A cheaper price gives a negative number: 100 down to 80 shows -20.
    if (DeltaTxt) DeltaTxt->setText(std::to_string(current - original));
}

}  // namespace Quorrel
