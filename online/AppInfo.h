#pragma once

#include <string>

namespace Quorrel {

/// One promotable game of the promotion server's catalogue, with its id in each store (empty
/// where it is not sold).
class AppInfo {
  public:
    std::string app;
    std::string apple;
    std::string googlePlay;
    std::string amazon;

    template <class V>
    void jsonFields(V& v) {
        v.field("app", app);
        v.field("apple", apple);
        v.field("googlePlay", googlePlay);
        v.field("amazon", amazon);
    }
};

}  // namespace Quorrel
