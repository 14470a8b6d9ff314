/*
 * Steps through up to three pages in a fixed order: event points, suns, life. Each check method
 * either draws its own page or hands on to the next check, so a page with a score of 0 or less is
 * passed over within one call. The scores come live from GoldenLogic and RedUzavLogic, and status
 * carries the position between presses.
 */
#include "level/FailQuitPages.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/UIBind.h"

namespace Quorrel {

using Vastrel::UI::UIBind;

void FailQuitPages::OnCreate() {
    BaseUI::OnCreate();
    const std::string owner = typeName();
    lifeNode = UIBind::Child(node(), "lifeNode", owner);
    noLifeNode = UIBind::Child(node(), "noLifeNode", owner);
    blockNode = UIBind::Child(node(), "blockNode", owner);
    coffeeNode = UIBind::Child(node(), "coffeeNode", owner);
    cakeNode = UIBind::Child(node(), "cakeNode", owner);
    blockScore = UIBind::Get<engine::Text>(node(), "blockScore", owner);
    sunNode = UIBind::Child(node(), "sunNode", owner);
    sunScore = UIBind::Get<engine::Text>(node(), "sunScore", owner);
    heartNode = UIBind::Child(node(), "heartNode", owner);
    // Emptied first so a repeated OnCreate does not append a second set. Null entries keep their
    // slot, because the index has to match FailUIView.
    desArray.clear();
    if (engine::Node* texts = UIBind::Child(node(), "desArray", owner))
        for (const auto& child : texts->children()) desArray.push_back(child->get<engine::Text>());
}

void FailQuitPages::choosePages() {
    // Default must be set before the checks: checkLifeNode reads it as "no page shown before this
    // one".
    status = FailUIView::Default;
    isAnimFinished = false;
    checkBlockScore();
}

// With 30 points, 5 suns and limited lives, the presses go CoffeeBlock to RedUzav (false), RedUzav
// to Life (false), then Life to Default (true).
bool FailQuitPages::nextPage() {
    switch (status) {
        case FailUIView::CoffeeBlock:
        case FailUIView::CakeBlock:
            checkSunScore();
            break;
        case FailUIView::RedUzav:
            checkLifeNode();
            break;
        case FailUIView::Life:
            status = FailUIView::Default;
            return true;
        case FailUIView::Default:
            return true;
    }
    // An unlimited-life window skips the life page: nothing more is lost, so the press acts.
    return status == FailUIView::Default;
}

void FailQuitPages::checkBlockScore() {
    auto& golden = LogicMng::Instance().GoldenLogic;
    if (golden.gameScore <= 0) {
        checkSunScore();
        return;
    }
    status =
        golden.activity.type == GActivityType::CakeMadness ? FailUIView::CakeBlock : FailUIView::CoffeeBlock;
    showLife(true);
    initIconNode();
}

void FailQuitPages::checkSunScore() {
    if (LogicMng::Instance().RedUzavLogic.gameScore <= 0) {
        checkLifeNode();
        return;
    }
    status = FailUIView::RedUzav;
    showLife(true);
    initIconNode();
}

void FailQuitPages::checkLifeNode() {
    const bool unlimited = GameCtrl::Instance().isUnlimitedLife;
    // Coming from an earlier page, the life page is a step of its own. Reached straight from
    // choosePages, status stays Default, so the heart page is drawn and the very next press acts.
    if (status != FailUIView::Default) {
        if (unlimited) {
            // Returns without redrawing: the old page stays visible, and nextPage turns Default
            // into true.
            status = FailUIView::Default;
            return;
        }
        status = FailUIView::Life;
    }
    showLife(!unlimited);
    initIconNode();
}

void FailQuitPages::showLife(bool lost) {
    if (lifeNode) lifeNode->setActive(lost);
    if (noLifeNode) noLifeNode->setActive(!lost);
}

void FailQuitPages::initIconNode() {
    const bool block = status == FailUIView::CoffeeBlock || status == FailUIView::CakeBlock;
    const bool sun = status == FailUIView::RedUzav;
    if (blockNode) blockNode->setActive(block);
    if (sunNode) sunNode->setActive(sun);
    if (heartNode) heartNode->setActive(status == FailUIView::Default || status == FailUIView::Life);
    if (block) {
        if (coffeeNode) coffeeNode->setActive(status == FailUIView::CoffeeBlock);
        if (cakeNode) cakeNode->setActive(status == FailUIView::CakeBlock);
        if (blockScore) blockScore->setText(std::to_string(LogicMng::Instance().GoldenLogic.gameScore));
    }
    if (sun && sunScore) sunScore->setText(std::to_string(LogicMng::Instance().RedUzavLogic.gameScore));
    // Exactly the text whose index equals status is shown, for example slot 2 for RedUzav.
    for (size_t i = 0; i < desArray.size(); ++i)
        if (desArray[i]) desArray[i]->node()->setActive(static_cast<int>(i) == static_cast<int>(status));
    isAnimFinished = true;
}

}  // namespace Quorrel
