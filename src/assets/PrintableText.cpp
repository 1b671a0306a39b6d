/*
 * Walks the text byte by byte, expanding what a console line may not show.
 */
#include "assets/PrintableText.h"

#include <cstdio>

std::string PrintableText(const std::string& text)
{
    static const unsigned char firstPrintable = 0x20;
    static const unsigned char lastPrintable = 0x7e;
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text)
    {
        // Where char is signed, 0xe9 would otherwise reach the format as 0xffffffe9.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= firstPrintable && byte <= lastPrintable)
        {
            shown += c;
            continue;
        }
        // Four characters, such as \x0a for a newline, and the terminator.
        char escaped[5];
        std::snprintf(escaped, sizeof(escaped), "\\x%02x", byte);
        shown += escaped;
    }
    return shown;
}
