#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"

namespace Vastrel::Ad {

/// One load pass of a waterfall whose loads are awaited: its units in priority order, each one
/// that can load loaded and awaited before the next. The pass ends early when its manager goes
/// or stops. `Mng` has the units in `ads` and says `IsStopped()`.
template <class Mng>
engine::Task<void> LoadUnitsInTurn(std::weak_ptr<Mng> self) {
    using Unit = typename decltype(Mng::ads)::value_type::element_type;
    std::vector<std::weak_ptr<Unit>> units;
    if (auto mng = self.lock()) units.assign(mng->ads.begin(), mng->ads.end());
    for (const auto& weakUnit : units) {
        {
            auto mng = self.lock();
            if (!mng || mng->IsStopped()) co_return;
        }
        auto unit = weakUnit.lock();
        if (!unit || !unit->CanLoad()) continue;
        auto load = unit->Load();
        unit.reset();
        co_await load;
    }
}

}  // namespace Vastrel::Ad
