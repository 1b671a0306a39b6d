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
    InitKeyBindings();
    ReadKeysText("keys.conf", std::string(reinterpret_cast<const char*>(data), size), to);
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
    bool bound[boundCommandCount] = {};
    for (const std::pair<const int, int>& binding : keyBindings)
    {
        const int key = binding.first;
        const int command = binding.second;
        if (command < 0 || command >= boundCommandCount || bound[command] || key < ' ' || key > '~')
        {
            __builtin_trap();
        }
        bound[command] = true;
    }
    if (keyBindings.size() != static_cast<size_t>(boundCommandCount))
    {
        __builtin_trap();
    }
    return 0;
}
