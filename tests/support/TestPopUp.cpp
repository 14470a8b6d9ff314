/*
 * Keeps the script of each pop-up kind in function-local maps and not in the descriptor, because
 * the factory handed to PopUpUI makes a new descriptor at each call. Script fills the maps, and
 * the descriptor's methods look them up by its type.
 */
#include "tests/support/TestPopUp.h"

#include <map>
#include <memory>

namespace Quorrel {

namespace {

std::map<PopUpUIType, bool>& dueByType() {
    static std::map<PopUpUIType, bool> due;
    return due;
}

std::map<PopUpUIType, bool>& silentByType() {
    static std::map<PopUpUIType, bool> silent;
    return silent;
}

std::map<PopUpUIType, int>& shownByType() {
    static std::map<PopUpUIType, int> shown;
    return shown;
}

}  // namespace

bool TestPopUp::IsNeedToShow() {
    // A kind without a script gets a false entry here and so is not due.
    return dueByType()[type];
}

void TestPopUp::Show() {
    ++shownByType()[type];
    // The count has already risen, so Shown includes silent kinds.
    if (!silentByType()[type]) PopUpUI::Show();
}

int TestPopUp::Shown(PopUpUIType type) {
    return shownByType()[type];
}

void TestPopUp::Script(PopUpUIType type, bool due, bool opensScreen) {
    dueByType()[type] = due;
    silentByType()[type] = !opensScreen;
    shownByType()[type] = 0;
    PopUpUI::SetForTest(type, [type] { return std::make_unique<TestPopUp>(type); });
}

}  // namespace Quorrel
