#pragma once

namespace Quorrel {

/// The shop's list choice.
class ShopLogic {
  public:
    /// 0 the short list, 1 the full list.
    int NowShowListType = 0;
};

}  // namespace Quorrel
