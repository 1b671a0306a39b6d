#include "app/KeyBindings.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A keys file's bytes as the game reads them. Whatever they hold, every command ends with a key of
// its own, one a keys file can name, and the messages are whole lines of printable ASCII, twenty
// of faults and one of their count at most.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const size_t mostLines = 21;
    char* messages = nullptr;
    size_t length = 0;
    std::FILE* to = open_memstream(&messages, &length);
    if (to == nullptr)
    {
        return 0;
    }
    KeyBindings bindings;
    bindings.ReadText("keys.conf", std::string(reinterpret_cast<const char*>(data), size), to);
    std::fclose(to);
    const std::string text(messages, length);
    std::free(messages);

    size_t lines = 0;
    for (const char c : text)
    {
        if (c == '\n')
        {
            lines++;
        }
        else if (c < ' ' || c > '~')
        {
            __builtin_trap();
        }
    }
    if (lines > mostLines || (!text.empty() && text.back() != '\n'))
    {
        __builtin_trap();
    }
    // Every row keeps a key of its own, one a keys file can name.
    for (int row = 0; row < bindingRows; row++)
    {
        const Key key = bindings.KeyOf(row);
        const bool named = key.kind == SpecialKey ? KeyName(key).compare(0, 8, "special ") != 0
                                                  : key.code >= ' ' && key.code <= '~';
        if (!named || bindings.RowOf(key) != row)
        {
            __builtin_trap();
        }
    }
    return 0;
}
