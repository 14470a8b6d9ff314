#include "monetization/RateLogic.h"

#include "foundation/core/Util.h"
#include "ui/UIHelp.h"

namespace Quorrel {

void RateLogic::Init() {}

void RateLogic::Show() {
    UIHelp::Open(GetUIName());
}

std::string RateLogic::GetUIName() {
    return Vastrel::Util::GetIapProvider() == Vastrel::IapProvider::Amazon ? "RateCashUI" : "RateUI";
}

}  // namespace Quorrel
