#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Culture helpers. Numbers use the invariant culture ('.' decimal point, no grouping)
/// whatever the process locale says; month names are those of en-GB.
namespace Culture {

std::optional<double> parseDouble(std::string_view text);
std::optional<long long> parseInt(std::string_view text);
/// Shortest text that parses back to the same value ("0.1", "3", "-2.5").
std::string formatDouble(double value);
/// Fixed number of decimals ("3.14" for (3.14159, 2)).
std::string formatFixed(double value, int decimals);
/// month is 1..12; "January" … "December". Empty for other values.
std::string monthName(int month);
/// month is 1..12; "Jan" … "Dec" (en-GB uses "Sep"). Empty for other values.
std::string monthAbbreviation(int month);

}  // namespace Culture
}  // namespace engine
