/*
 * Feeds PrintableText plain, control and high bytes, expecting printable ASCII unchanged,
 * backslashes included, and other bytes as \x with two lowercase hex digits.
 */
#include "assets/PrintableText.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

TEST(PrintableText, EscapesEveryByteOutsidePrintableAscii)
{
    const struct
    {
        // A std::string, so that a case can hold a zero byte.
        std::string text;
        const char* shown;
    } cases[] = {
        {" ~plain text, with \\ and \"quotes\"", " ~plain text, with \\ and \"quotes\""},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\t\r\n", "\\x09\\x0d\\x0a"},
        {"\x1f\x7f\x80\xff", "\\x1f\\x7f\\x80\\xff"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.shown, PrintableText(c.text));
    }
}

} // namespace
