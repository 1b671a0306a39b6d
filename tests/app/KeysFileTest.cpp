#include "app/KeyBindings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const int fireRow = 4;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size())
    {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// What a file made of the keys, and the lines it printed.
struct KeysRead
{
    bool read;
    std::vector<std::string> lines;
    KeyBindings bindings;
};

KeysRead ReadKeys(const std::string& path, bool named)
{
    KeysRead keys;
    testing::internal::CaptureStderr();
    keys.read = keys.bindings.Read(path, named);
    keys.lines = Lines(testing::internal::GetCapturedStderr());
    return keys;
}

bool DefaultKeys(const KeyBindings& bindings)
{
    const KeyBindings defaults;
    for (int row = 0; row < bindingRows; row++)
    {
        if (!SameKey(defaults.KeyOf(row), bindings.KeyOf(row)))
        {
            return false;
        }
    }
    return true;
}

// Nothing but a regular file of a few kilobytes is read, and nothing waits: a FIFO with no writer
// returns at once (a read that waited would hang the test), a device that never ends is not read
// at all. Each is named in one line, named on the command line or not, and the defaults stay.
TEST(KeysFile, WhatIsNoSmallRegularFileIsNamedInOneLine)
{
    TempFolder folder;
    const std::string fifo = folder.Path("keys.conf");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string large = folder.Write("large.conf", std::string(65 * 1024, '#'));
    const std::string aFolder = folder.MakeFolder("zarnok");
    const struct
    {
        std::string path;
        const char* problem;
    } cases[] = {
        {fifo, "it is a FIFO, not a regular file"},
        {"/dev/zero", "it is a device, not a regular file"},
        {aFolder, "it is a folder, not a regular file"},
        {large, "larger than the 64 KiB a keys file may hold"},
    };
    for (const auto& c : cases)
    {
        for (const bool named : {true, false})
        {
            SCOPED_TRACE(c.path + (named ? " named" : " by default"));
            const KeysRead read = ReadKeys(c.path, named);
            EXPECT_EQ(!named, read.read);
            ASSERT_EQ(1u, read.lines.size());
            EXPECT_EQ("zarnok: " + c.path + ": cannot read the keys file: " + c.problem +
                          "; the default keys stay",
                      read.lines[0]);
            EXPECT_TRUE(DefaultKeys(read.bindings));
        }
    }
    unlink(fifo.c_str());

    // A default file that is not there is no fault; a named one is.
    EXPECT_TRUE(ReadKeys(folder.Path("missing.conf"), false).lines.empty());
    EXPECT_EQ(1u, ReadKeys(folder.Path("missing.conf"), true).lines.size());
}

// A file of many bad lines starts the game at once and leaves the console readable: twenty lines
// say what is wrong, one more how many were left out, and the good lines still bind.
TEST(KeysFile, ReportsTwentyBadLinesThenHowManyMore)
{
    TempFolder folder;
    std::string text;
    for (int line = 1; line <= 30; line++)
    {
        text += "no-such-command-" + std::to_string(line) + " = x\n";
    }
    text += "rover1-fire = e\n";
    const std::string path = folder.Write("keys.conf", text);
    const KeysRead read = ReadKeys(path, true);
    EXPECT_TRUE(read.read);
    ASSERT_EQ(21u, read.lines.size());
    EXPECT_EQ("zarnok: " + path + ":1: unknown command 'no-such-command-1'", read.lines[0]);
    EXPECT_EQ("zarnok: " + path + ":20: unknown command 'no-such-command-20'", read.lines[19]);
    EXPECT_EQ("zarnok: " + path + ": and 10 more", read.lines[20]);
    EXPECT_EQ(fireRow, read.bindings.RowOf(Key{OrdinaryKey, 'e'}));
    EXPECT_EQ(-1, read.bindings.RowOf(Key{OrdinaryKey, 'q'}));
}

// The file's bytes are repeated in its messages, escaped: a line that would set the terminal's
// title, or colour it, only shows what it holds.
TEST(KeysFile, ShowsEveryByteOutsidePrintableAsciiEscaped)
{
    TempFolder folder;
    const std::string path = folder.Write(
        "keys.conf", "\x1b]0;title\x07 = x\nrover1-fire = \x1b[31m\n\xc3\xa9t\xe9 = \x7f\n");
    const KeysRead read = ReadKeys(path, true);
    ASSERT_EQ(3u, read.lines.size());
    EXPECT_EQ("zarnok: " + path + ":1: unknown command '\\x1b]0;title\\x07'", read.lines[0]);
    EXPECT_EQ("zarnok: " + path +
                  ":2: '\\x1b[31m' is not a key (one character, space, hash, or a special "
                  "key's name such as up or page-down)",
              read.lines[1]);
    EXPECT_EQ("zarnok: " + path + ":3: unknown command '\\xc3\\xa9t\\xe9'", read.lines[2]);
    EXPECT_TRUE(DefaultKeys(read.bindings));
}

} // namespace
