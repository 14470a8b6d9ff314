#pragma once

#include <vector>

#include "online/AppInfo.h"

namespace Quorrel {

/// The promotion server's settings: its catalogue and the limits of both placements. The two
/// display limits read -1 (no limit) when the server leaves them out.
class BasicInfo {
  public:
    std::vector<AppInfo> appInfos;
    int clearUIBlockNum = 0;
    int mainUIMaxSameAppNum = 0;
    int clearUIMaxCPDisplayNum = -1;
    int clearUIMaxAppDisplayNum = -1;

    template <class V>
    void jsonFields(V& v) {
        v.field("appInfos", appInfos);
        v.field("clearUIBlockNum", clearUIBlockNum);
        v.field("mainUIMaxSameAppNum", mainUIMaxSameAppNum);
        v.field("clearUIMaxCPDisplayNum", clearUIMaxCPDisplayNum);
        v.field("clearUIMaxAppDisplayNum", clearUIMaxAppDisplayNum);
    }
};

}  // namespace Quorrel
