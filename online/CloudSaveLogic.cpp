#include "online/CloudSaveLogic.h"

#include "foundation/registry/LogicMng.h"
#include "ui/UIHelp.h"

namespace Quorrel {

void CloudSaveLogic::Init() {}

void CloudSaveLogic::openSaveLoadUI() {
    auto& account = LogicMng::Instance().AccountLogic;
    if (account.checkSignIn()) {
        UIHelp::Open("SaveLoadUI");
        return;
    }
    UIHelp::Open("SignInUI");
    account.loginAction = [this] { openSaveLoadUI(); };
}

}  // namespace Quorrel
