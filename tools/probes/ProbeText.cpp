/*
 * Turns date-times and "{0}" patterns into text for the probes' log lines. Dates are written in
 * one locale shared by all callers, looked up on first use and then kept until it is set or reset.
 */
#include "tools/probes/ProbeText.h"

#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Quorrel {

namespace {

// Empty means that the next `Culture` call asks the machine again.
std::optional<std::locale> culture;

std::locale machineLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        // A locale the environment names but the machine lacks: the classic one stands in.
        return std::locale::classic();
    }
}

}  // namespace

std::locale ProbeText::Culture() {
    if (!culture) culture = machineLocale();
    return *culture;
}

void ProbeText::SetCulture(const std::locale& c) {
    culture = c;
}

void ProbeText::ResetCulture() {
    culture.reset();
}

std::string ProbeText::Date(const Vastrel::DateTime& time) {
    std::tm tm{};
    // `std::tm` counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    tm.tm_year = time.Year() - 1900;
    tm.tm_mon = time.Month() - 1;
    tm.tm_mday = time.Day();
    tm.tm_hour = time.Hour();
    tm.tm_min = time.Minute();
    tm.tm_sec = time.Second();
    tm.tm_wday = time.DayOfWeek();
    tm.tm_isdst = -1;
    std::ostringstream out;
    out.imbue(Culture());
    out << std::put_time(&tm, "%x %X");
    return out.str();
}

std::string ProbeText::Format(std::string format, const std::string& value) {
    // The search goes on behind the inserted value; otherwise a value that itself contains "{0}"
    // would be replaced forever.
    for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + value.size()))
        format.replace(at, 3, value);
    return format;
}

}  // namespace Quorrel
