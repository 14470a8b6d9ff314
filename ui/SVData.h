#pragma once

namespace Quorrel {

/// Base of every recycling-list row record: the row's position in its list.
class SVData {
  public:
    virtual ~SVData() = default;
    int index = 0;

    template <class V>
    void jsonFields(V& v) {
        v.field("index", index);
    }
};

}  // namespace Quorrel
