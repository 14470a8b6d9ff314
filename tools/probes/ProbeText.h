#pragma once

#include <locale>
#include <string>

#include "foundation/clock/DateTime.h"

namespace Quorrel {

/// How the developer probes write what they log: date-times in the current culture's default
/// form (its short date and long time), the culture being the machine's locale unless set.
class ProbeText {
  public:
    /// `time`'s reading (year to second) in the culture's date and time forms ("%x %X").
    static std::string Date(const Vastrel::DateTime& time);
    /// The culture the probes write in; the machine's locale (LANG, LC_ALL) until one is set.
    static std::locale Culture();
    static void SetCulture(const std::locale& culture);
    /// Back to the machine's locale.
    static void ResetCulture();
    /// `format` with every "{0}" replaced by `value`.
    static std::string Format(std::string format, const std::string& value);
};

}  // namespace Quorrel
