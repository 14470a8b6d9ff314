#include "level/GuideLogic.h"

#include "foundation/data/DataMng.h"

namespace Quorrel {

void GuideLogic::Init() {
    auto& other = DataMng::Instance().OtherData;
    while (static_cast<int>(other.GuideSteps.size()) < GuideCount) other.GuideSteps.push_back(0);
    other.Save();
}

}  // namespace Quorrel
