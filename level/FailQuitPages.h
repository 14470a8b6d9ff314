#pragma once

#include <vector>

#include "level/FailUIView.h"
#include "ui/BaseUI.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The pages the fail and quit screens walk through before a level is left: the collect-event
/// points won in it, the suns won in it, and the life at stake. Each press of the main button
/// moves to the next page that applies; the screens decide what the last press does.
class FailQuitPages : public Vastrel::UI::BaseUI {
  public:
    engine::Node* lifeNode = nullptr;
    engine::Node* noLifeNode = nullptr;
    engine::Node* blockNode = nullptr;
    engine::Node* coffeeNode = nullptr;
    engine::Node* cakeNode = nullptr;
    engine::Text* blockScore = nullptr;
    engine::Node* sunNode = nullptr;
    engine::Text* sunScore = nullptr;
    engine::Node* heartNode = nullptr;
    /// One text per page, indexed by FailUIView.
    std::vector<engine::Text*> desArray;
    FailUIView status = FailUIView::Default;
    /// The current page is drawn.
    bool isAnimFinished = false;

    void OnCreate() override;

    /// The first page that applies, from the current scores.
    void choosePages();
    /// One press of the main button: true when the choice is to be carried out now.
    bool nextPage();

    void checkBlockScore();
    void checkSunScore();
    void checkLifeNode();
    void initIconNode();

  protected:
    /// The main button answers only on a drawn page of a screen that accepts clicks.
    bool canPress() const { return canClick && isAnimFinished; }
    void showLife(bool lost);
};

}  // namespace Quorrel
