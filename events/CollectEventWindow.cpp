/*
 * Gathers theme nodes, shows the set that matches the current activity and picks the window a bar
 * tap opens.
 */
#include "events/CollectEventWindow.h"

#include "engine/scene/Node.h"
#include "events/CoffeeProgressUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

// Lists direct children; the pointers are borrowed from the parent. A node that is not found gives
// an empty list.
std::vector<engine::Node*> CollectEventWindow::children(engine::Node* root, std::string_view name,
                                                        const char* owner) {
    std::vector<engine::Node*> list;
    if (engine::Node* parent = Vastrel::UI::UIBind::Child(root, name, owner))
        for (const auto& child : parent->children()) list.push_back(child.get());
    return list;
}

// For a type that is neither of the two, both sets are hidden and the result is false, which
// CoffeeTimeUI draws as cake.
bool CollectEventWindow::showTheme(const std::vector<engine::Node*>& coffeeArray,
                                   const std::vector<engine::Node*>& cakeArray) {
    const GActivityType type = LogicMng::Instance().GoldenLogic.activity.type;
    for (engine::Node* n : coffeeArray) n->setActive(type == GActivityType::CoffeeTime);
    for (engine::Node* n : cakeArray) n->setActive(type == GActivityType::CakeMadness);
    return type == GActivityType::CoffeeTime;
}

void CollectEventWindow::openFromBar() {
    if (LogicMng::Instance().GoldenLogic.checkIsNewTimes()) {
        UIHelp::Open(UIName::CoffeeTimeUI);
        return;
    }
    // The cast yields null for a null or different window, and then no action is set.
    if (auto* ladder = dynamic_cast<CoffeeProgressUI*>(UIHelp::Open(UIName::CoffeeProgressUI)))
        ladder->okAction = [] { UIHelp::Open(UIName::CoffeeTimeUI); };
}

}  // namespace Quorrel
