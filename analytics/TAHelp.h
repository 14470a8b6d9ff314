#pragma once

#include <string>

#include "engine/core/Task.h"
#include "foundation/data/JsonMapper.h"

#include "analytics/TAData.h"

namespace Quorrel {

/// The one way product-analytics events and user properties leave the game. Null values and
/// never-set date-times are dropped first; the maps keep the order they were built in.
class TAHelp {
  public:
    using Properties = Vastrel::Data::Json;

    static void Track(const std::string& eventName, const Properties& properties);
    static void UserSet(const Properties& properties);
    static void UserSetOnce(const Properties& properties);
    /// Every event name is accepted.
    static bool IsValidEvent(const std::string& eventName) {
        (void)eventName;
        return true;
    }
    /// Looks the country code up unless one is saved, and saves the answer, also a null one.
    static engine::Task<void> FetchCountryCode();
    /// The saved record, loaded on first access.
    static TAData& Data();
    /// Forgets the loaded record; the next access loads it again (tests).
    static void ResetForTest();

    /// The properties without null values and never-set date-times, in their order.
    static Properties Filter(const Properties& properties);
};

}  // namespace Quorrel
