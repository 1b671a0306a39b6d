#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

struct Parsed
{
    std::string recordPath;
    std::string replayPath;
    std::string timedemoPath;
    std::vector<std::string> left;
};

Parsed Parse(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
    {
        argv.push_back(&argument[0]);
    }
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    const CommandLine line = ParseCommandLine(&argc, argv.data());
    Parsed parsed;
    parsed.recordPath = line.recordPath != nullptr ? line.recordPath : "";
    parsed.replayPath = line.replayPath != nullptr ? line.replayPath : "";
    parsed.timedemoPath = line.timedemoPath != nullptr ? line.timedemoPath : "";
    for (int i = 0; i < argc; i++)
    {
        parsed.left.push_back(argv[i]);
    }
    EXPECT_EQ(nullptr, argv[argc]) << "argv must stay null-terminated for glutInit";
    return parsed;
}

// What glutInit is left with: the program name and GLUT's own options with their values, in
// order, whatever the game's options around them.
TEST(CommandLine, TakesOutOnlyTheGamesOptions)
{
    struct Case
    {
        std::vector<std::string> argv;
        Parsed expected;
    };
    const Case cases[] = {
        {{"zarnok"}, {"", "", "", {"zarnok"}}},
        {{"zarnok", "--record", "match.rec"}, {"match.rec", "", "", {"zarnok"}}},
        {{"zarnok", "-display", ":5", "--replay", "match.rec", "-iconic"},
         {"", "match.rec", "", {"zarnok", "-display", ":5", "-iconic"}}},
        {{"zarnok", "-sync", "--timedemo", "demo.rec", "-geometry", "320x200+0+0", "-gldebug"},
         {"", "", "demo.rec", {"zarnok", "-sync", "-geometry", "320x200+0+0", "-gldebug"}}},
        // A GLUT option's value and a file name are taken as they are, even when they look
        // like options.
        {{"zarnok", "-display", "--record", "-direct"},
         {"", "", "", {"zarnok", "-display", "--record", "-direct"}}},
        {{"zarnok", "--record", "-indirect"}, {"-indirect", "", "", {"zarnok"}}},
        // A value after '=' is all of the rest, '=' included; '--' ends the options and goes.
        {{"zarnok", "--record=a=b.rec", "-iconic", "--"},
         {"a=b.rec", "", "", {"zarnok", "-iconic"}}},
        {{"zarnok", "-sync", "--replay=-direct"}, {"", "-direct", "", {"zarnok", "-sync"}}},
    };
    for (const Case& c : cases)
    {
        const Parsed parsed = Parse(c.argv);
        EXPECT_EQ(c.expected.recordPath, parsed.recordPath) << c.argv.size();
        EXPECT_EQ(c.expected.replayPath, parsed.replayPath) << c.argv.size();
        EXPECT_EQ(c.expected.timedemoPath, parsed.timedemoPath) << c.argv.size();
        EXPECT_EQ(c.expected.left, parsed.left);
    }
}

} // namespace
