#pragma once

#include <string>

namespace Quorrel {

/// One promoted creative: the game it promotes, its placement's name, its file name (also its
/// name in the local cache) and its value, by which the selection weighs it.
class AdInfo {
  public:
    std::string toApp;
    std::string placement;
    std::string adName;
    float eCPM = 0;

    template <class V>
    void jsonFields(V& v) {
        v.field("toApp", toApp);
        v.field("placement", placement);
        v.field("adName", adName);
        v.field("eCPM", eCPM);
    }
};

}  // namespace Quorrel
