#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "ui/SVData.h"

namespace Quorrel {

/// What a recycling list needs of a row view.
class SVItemInterface {
  public:
    virtual ~SVItemInterface() = default;
    virtual void UpdateData(const std::shared_ptr<SVData>& data) = 0;
};

/// Base of every recycling-list row view: binds itself to a row record in UpdateData.
class SVItem : public engine::Component, public SVItemInterface {
  public:
    ENGINE_COMPONENT_NAME(SVItem)
    void UpdateData(const std::shared_ptr<SVData>&) override {}
};

}  // namespace Quorrel
