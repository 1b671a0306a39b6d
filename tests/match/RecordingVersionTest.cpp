/*
 * Recording texts built in memory are handed to ParseRecording, and the tests look at the events
 * or the fault that come back. The first two tests set the line formats of versions 1 and 2
 * against each other, and the last joins the shared header and FormatKeyEvent into a text that the
 * parser must read back unchanged.
 */
#include "match/Recording.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace
{

bool Parse(const std::string& text, Recording& recording, RecordingError& error)
{
    return ParseRecording(text.data(), text.size(), recording, error);
}

TEST(RecordingVersions, VersionOneKeysAreTapsAndVersionTwoKeepsPressesAndReleases)
{
    struct Case
    {
        const char* text;
        KeyAction action;
        KeyKind kind;
        int code;
    };
    const Case cases[] = {
        {"zarnok-recording 1\n7 key 119\n", KeyTap, OrdinaryKey, 119},
        {"zarnok-recording 1\n7 special 2\n", KeyTap, SpecialKey, 2},
        {"zarnok-recording 2\n7 press key 119\n", KeyPress, OrdinaryKey, 119},
        {"zarnok-recording 2\n7 release key 119\n", KeyRelease, OrdinaryKey, 119},
        {"zarnok-recording 2\n7 press special 11\n", KeyPress, SpecialKey, 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Recording recording;
        RecordingError error = {};
        ASSERT_TRUE(Parse(c.text, recording, error)) << error.fault;
        // This has to stop the case on failure, because the lines below read events[0].
        ASSERT_EQ(1u, recording.events.size());
        EXPECT_EQ(7, recording.events[0].frame);
        EXPECT_EQ(c.action, recording.events[0].action);
        EXPECT_EQ(c.kind, recording.events[0].kind);
        EXPECT_EQ(c.code, recording.events[0].code);
    }
}

TEST(RecordingVersions, EachVersionRefusesTheOthersLines)
{
    // The first two texts swap the line forms, the third has the version 2 shape with an unknown
    // word for the action, and the last has a header and no events, so only its version number can
    // be at fault.
    const char* const refused[] = {
        "zarnok-recording 1\n7 press key 119\n",
        "zarnok-recording 2\n7 key 119\n",
        "zarnok-recording 2\n7 hold key 119\n",
        "zarnok-recording 3\n",
    };
    for (const char* text : refused)
    {
        SCOPED_TRACE(text);
        Recording recording;
        RecordingError error = {};
        EXPECT_FALSE(Parse(text, recording, error));
        EXPECT_FALSE(error.fault.empty());
    }
}

TEST(RecordingVersions, WhatIsWrittenReadsBackTheSame)
{
    const KeyEvent events[] = {
        {0, OrdinaryKey, 'w', KeyPress},
        {12, OrdinaryKey, 'w', KeyRelease},
        {12, SpecialKey, 2, KeyPress},
    };
    // FormatKeyEvent must end its own lines, as nothing is put between events here. Two events
    // share frame 12, so the order within a frame has to survive too.
    std::string text = std::string(recordingHeader) + "\n";
    for (const KeyEvent& event : events)
    {
        text += FormatKeyEvent(event);
    }
    Recording recording;
    RecordingError error = {};
    ASSERT_TRUE(Parse(text, recording, error)) << error.fault;
    ASSERT_EQ(3u, recording.events.size());
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(events[i].frame, recording.events[i].frame);
        EXPECT_EQ(events[i].kind, recording.events[i].kind);
        EXPECT_EQ(events[i].code, recording.events[i].code);
        EXPECT_EQ(events[i].action, recording.events[i].action);
    }
}

} // namespace
