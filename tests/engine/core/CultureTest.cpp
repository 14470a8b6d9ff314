/*
 * Checks that number parsing, number formatting and month names do not follow the C locale of the
 * process.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/core/Culture.h"

using namespace engine;

TEST(Culture, NumbersAreInvariantUnderACommaLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = old ? old : "C";
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    EXPECT_DOUBLE_EQ(Culture::parseDouble("4.99").value(), 4.99);
    EXPECT_FALSE(Culture::parseDouble("4,99").has_value());
    EXPECT_EQ(Culture::formatDouble(0.1), "0.1");
    EXPECT_EQ(Culture::formatFixed(3.14159, 2), "3.14");
    EXPECT_EQ(Culture::parseInt(" -12 ").value(), -12);
    std::setlocale(LC_ALL, saved.c_str());
    // Comes last because GTEST_SKIP returns from the test: the checks have run and the locale is
    // restored by then.
    if (!comma) GTEST_SKIP() << "no comma-decimal locale installed; checked under the C locale only";
}

TEST(Culture, EnGbMonthNames) {
    const char* expected[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Months count from 1, so 13 is out of range.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(Culture::monthAbbreviation(m), expected[m - 1]);
    EXPECT_EQ(Culture::monthName(9), "September");
    EXPECT_EQ(Culture::monthAbbreviation(13), "");
}
