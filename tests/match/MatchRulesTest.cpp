/*
 * Checks how match rules are read from text and how a recording file keeps them. Choices for
 * rounds and shots are parsed on their own. Then writers put rules and key events into files in a
 * temporary folder, and the bytes and the rules read back are compared with what was chosen. The
 * default rules give a file without a rules line, while others use a different header with their
 * rules on the line below it.
 */
#include "match/MatchRules.h"
#include "match/Recording.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace
{

struct ValueCase
{
    const char* text;
    bool read;
    // For refused text this is the value set before the call, 0 for rounds and -1 for shots: a
    // failed parse must leave it untouched.
    int value;
};

TEST(MatchRules, RoundsAndShotsReadOnlyTheirChoices)
{
    const ValueCase rounds[] = {{"1", true, 1},  {"3", true, 3},   {"5", true, 5},
                                {"2", false, 0}, {"0", false, 0},  {"03", false, 0},
                                {"", false, 0},  {"-3", false, 0}, {"3x", false, 0}};
    for (const ValueCase& c : rounds)
    {
        SCOPED_TRACE(c.text);
        int value = 0;
        EXPECT_EQ(c.read, ParseRounds(c.text, value));
        EXPECT_EQ(c.value, value);
    }
    const ValueCase shots[] = {{"3", true, 3},           {"10", true, 10},  {"unlimited", true, 0},
                               {"2", false, -1},         {"11", false, -1}, {"0", false, -1},
                               {"Unlimited", false, -1}, {"", false, -1},   {"100", false, -1}};
    for (const ValueCase& c : shots)
    {
        SCOPED_TRACE(c.text);
        // Starts at -1 and not 0, because 0 is what "unlimited" reads as.
        int value = -1;
        EXPECT_EQ(c.read, ParseShots(c.text, value));
        EXPECT_EQ(c.value, value);
    }
}

// Reads in binary, so that line ends are compared as they were written. A file that cannot be
// opened gives an empty text, which then fails the comparison.
std::string ReadFile(const std::string& path)
{
    std::string text;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    char chunk[256];
    std::size_t got = 0;
    // The count is stored within the condition, so a short last chunk is still appended and a
    // count of 0 ends the loop.
    while (file != nullptr && (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
    {
        text.append(chunk, got);
    }
    if (file != nullptr)
    {
        std::fclose(file);
    }
    return text;
}

// The first rules write today's header, so what players keep and compare stays as it was.
TEST(MatchRules, ARecordingNamesTheRulesItWasPlayedBy)
{
    const MatchRules chosen[] = {MatchRules(), {3, 5}, {5, unlimitedShots}, {1, 10}};
    TempFolder folder;
    int made = 0;
    for (const MatchRules& rules : chosen)
    {
        const std::string path = folder.Path("match" + std::to_string(made++));
        RecordingError error = {};
        {
            // The inner block destroys the writer before the file is read.
            RecordingWriter writer;
            ASSERT_TRUE(writer.Open(path.c_str(), error, rules)) << error.fault;
            ASSERT_TRUE(writer.Write(KeyEvent{4, OrdinaryKey, 'w', KeyPress}));
        }
        const std::string text = ReadFile(path);
        const bool first = IsDefaultRules(rules);
        EXPECT_EQ(first ? std::string(recordingHeader) + "\n4 press key 119\n"
                        : std::string(rulesRecordingHeader) + "\nrules " + FormatRules(rules) +
                              "\n4 press key 119\n",
                  text);
        Recording recording;
        ASSERT_TRUE(ReadRecording(path.c_str(), recording, error)) << error.fault;
        // For the default rules the file has no rules line, so the reader has to supply them
        // itself.
        EXPECT_TRUE(SameRules(rules, recording.rules)) << FormatRules(recording.rules);
        ASSERT_EQ(1u, recording.events.size());
        EXPECT_EQ(4, recording.events[0].frame);
        std::remove(path.c_str());
    }
}

// The rules of the first match played may come after the file was made: the header names them
// while nothing follows it, and once an event does it keeps what it names.
TEST(MatchRules, ARecordingTakesOtherRulesOnlyBeforeItsFirstEvent)
{
    TempFolder folder;
    const std::string path = folder.Path("match");
    RecordingError error = {};
    RecordingWriter writer;
    ASSERT_TRUE(writer.Open(path.c_str(), error)) << error.fault;
    const MatchRules chosen = {3, 5};
    // Each restatement replaces the one before it, so the file ends up with a single rules line.
    ASSERT_TRUE(writer.Restate(chosen));
    ASSERT_TRUE(writer.Restate(MatchRules{5, 0}));
    ASSERT_TRUE(writer.Restate(chosen));
    ASSERT_TRUE(writer.Write(KeyEvent{4, OrdinaryKey, 'w', KeyPress}));
    EXPECT_FALSE(writer.Restate(MatchRules()));
    // Rules equal to those already named are still accepted after an event, since they change
    // nothing.
    EXPECT_TRUE(writer.Restate(chosen));
    EXPECT_TRUE(SameRules(chosen, writer.GetRules()));
    const std::string text =
        std::string(rulesRecordingHeader) + "\nrules rounds=3 shots=5\n" + "4 press key 119\n";
    // The writer is still open here, so its text has to reach the file by the time Write returns.
    EXPECT_EQ(text, ReadFile(path));
    // Back to the first rules, the header is the second version's again.
    const std::string second = folder.Path("second");
    RecordingWriter back;
    ASSERT_TRUE(back.Open(second.c_str(), error, chosen)) << error.fault;
    // The writer was opened with 3 rounds and 5 shots. No part of that rules line may remain, as
    // the whole file is compared below.
    ASSERT_TRUE(back.Restate(MatchRules()));
    ASSERT_TRUE(back.Write(KeyEvent{0, OrdinaryKey, 'w', KeyPress}));
    EXPECT_EQ(std::string(recordingHeader) + "\n0 press key 119\n", ReadFile(second));
}

TEST(MatchRules, AThirdVersionWithoutItsRulesIsRefused)
{
    // What follows the header: nothing, an event where the rules belong, values outside the
    // choices, a missing field, swapped fields and a word too many.
    const char* const bodies[] = {
        "",
        "4 press key 119\n",
        "rules rounds=2 shots=5\n",
        "rules rounds=3 shots=2\n",
        "rules rounds=3\n",
        "rules shots=5 rounds=3\n",
        "rules rounds=3 shots=5 more\n",
    };
    for (const char* body : bodies)
    {
        SCOPED_TRACE(body);
        const std::string text = std::string(rulesRecordingHeader) + "\n" + body;
        Recording recording;
        RecordingError error = {};
        EXPECT_FALSE(ParseRecording(text.data(), text.size(), recording, error));
        EXPECT_EQ(2, error.line);
    }
    // A second version names no rules: its matches were played by the first ones.
    const std::string second = std::string(recordingHeader) + "\n4 press key 119\n";
    Recording recording;
    // Other rules are put in first, so the check shows that parsing sets the default ones and does
    // not just leave the field alone.
    recording.rules = MatchRules{5, 5};
    RecordingError error = {};
    ASSERT_TRUE(ParseRecording(second.data(), second.size(), recording, error)) << error.fault;
    EXPECT_TRUE(IsDefaultRules(recording.rules));
}

} // namespace
