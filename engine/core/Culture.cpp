/*
 * Converts numbers to and from text with from_chars and to_chars, which ignore the locale, so the
 * decimal separator is a point on every machine. Both parsers trim the text, drop a leading plus
 * and return nullopt unless the whole rest is a number in range. Month names are in English.
 */
#include "engine/core/Culture.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine::Culture {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> kMonthAbbrev = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::optional<double> parseDouble(std::string_view text) {
    text = trim(text);
    // from_chars accepts a minus but no plus, so "+5" needs this step.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<long long> parseInt(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking ptr rejects trailing text: "12.5" stops at the point and gives nullopt, not 12.
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string formatDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 0.1 gives "0.1".
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

std::string formatFixed(double value, int decimals) {
    char buf[128];
    // Text longer than the buffer gives an empty string, as with 1e200 and its 201 digits.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

std::string monthName(int month) {
    // Months count from 1: 1 gives "January", while 0 and 13 give an empty string.
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

std::string monthAbbreviation(int month) {
    return month >= 1 && month <= 12 ? kMonthAbbrev[month - 1] : "";
}

}  // namespace engine::Culture
