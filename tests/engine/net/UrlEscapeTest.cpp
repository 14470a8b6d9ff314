/*
 * Checks percent-escaping of URL components in both directions, and that unescaping leaves
 * malformed escapes as they are.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/UrlEscape.h"

using engine::escapeUrlComponent;
using engine::unescapeUrlComponent;

TEST(UrlEscape, EscapesAllButUnreservedBytes) {
    // Each row is tested both ways. The explicit length keeps the zero byte in the string.
    const struct {
        std::string plain, escaped;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b+c/d", "a%20b%2Bc%2Fd"},
        {std::string("\0\xff", 2), "%00%FF"},
        {"%", "%25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escapeUrlComponent(c.plain), c.escaped) << c.plain;
        EXPECT_EQ(unescapeUrlComponent(c.escaped), c.plain) << c.escaped;
    }
}

TEST(UrlEscape, UnescapeKeepsWhatIsNoEscape) {
    // A percent sign that starts no valid escape is kept alone and reading goes on right after it,
    // so "%%41" gives "%" and then "A".
    const struct {
        std::string text, plain;
    } cases[] = {
        {"%2f%2F", "//"},                                      // either case of hex digit
        {"a+b", "a+b"},                                        // a plus stays a plus
        {"%", "%"},           {"%4", "%4"},   {"x%4", "x%4"},  // cut off at the end
        {"%zz%4g", "%zz%4g"}, {"%%41", "%A"},
    };
    for (const auto& c : cases) EXPECT_EQ(unescapeUrlComponent(c.text), c.plain) << c.text;
}
