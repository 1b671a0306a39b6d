/*
 * Checks that a match's controls survive being stored as key events. Ticks of input go through
 * ControlsAsKeys into a Recording, RecordedControls turns the events back into ticks, and both
 * lists are compared as text, first for chosen cases and then for a long seeded run. The last test
 * starts from recording text, parses it and plays its ticks in a match to see which ones fire.
 */
#include "match/RecordedControls.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Match.h"
#include "support/MatchRun.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

const int rover1 = 0;
const int rover2 = 1;

unsigned char Bit(RobotCommand button)
{
    return ButtonBit(button);
}

// Spells a tick out as text, so that a failed comparison prints readable button sets. They come
// out as numbers, because std::to_string takes an unsigned char as an int.
std::string Describe(const TickInput& input)
{
    std::string text;
    for (const RobotControls& controls : input.robots)
    {
        text += "held " + std::to_string(controls.held) + " pressed " +
                std::to_string(controls.pressed) + "; ";
    }
    return text + (input.newMatch ? "new match " : "") + (input.pause ? "pause" : "");
}

// Writes the whole run before reading begins. The index of a tick serves as its number on both
// sides, so both go upwards from 0 without a gap.
std::vector<TickInput> ReadBack(const std::vector<TickInput>& ticks)
{
    Recording recording;
    ControlsAsKeys writer;
    for (std::size_t tick = 0; tick < ticks.size(); tick++)
    {
        writer.Add(static_cast<long long>(tick), ticks[tick], recording.events);
    }
    RecordedControls reader(recording);
    std::vector<TickInput> read(ticks.size());
    for (std::size_t tick = 0; tick < ticks.size(); tick++)
    {
        reader.Take(static_cast<long long>(tick), read[tick]);
    }
    return read;
}

// The sizes are compared first, since one count indexes both lists. An ASSERT leaves just this
// helper, so the first differing tick ends the comparison and the caller goes on.
void ExpectSameTicks(const std::vector<TickInput>& expected, const std::vector<TickInput>& read)
{
    ASSERT_EQ(expected.size(), read.size());
    for (std::size_t tick = 0; tick < expected.size(); tick++)
    {
        ASSERT_EQ(Describe(expected[tick]), Describe(read[tick])) << "tick " << tick;
    }
}

// held is what is down at the tick, pressed what went down since the tick before, so a quick tap
// has its bit in pressed alone.
TickInput Controls(unsigned char held1, unsigned char pressed1, unsigned char held2 = 0,
                   unsigned char pressed2 = 0)
{
    TickInput input;
    input.robots[rover1].held = held1;
    input.robots[rover1].pressed = pressed1;
    input.robots[rover2].held = held2;
    input.robots[rover2].pressed = pressed2;
    return input;
}

TickInput MatchButtons(bool newMatch, bool pause)
{
    TickInput input;
    input.newMatch = newMatch;
    input.pause = pause;
    return input;
}

// The controls a recorder writes as keys come back from the recording tick for tick.
TEST(RecordedControls, WrittenControlsReadBackTheSame)
{
    const unsigned char fire = Bit(RobotCommand::Fire);
    const unsigned char left = Bit(RobotCommand::TurnLeft);
    const unsigned char faster = Bit(RobotCommand::Faster);
    struct RoundTrip
    {
        const char* name;
        std::vector<TickInput> ticks;
    };
    // In the tap after a hold, fire is down at tick 0, then up at tick 1 yet pressed: it was let
    // go, pressed and let go again in between.
    const RoundTrip cases[] = {
        {"a tap within a tick", {Controls(0, 0), Controls(0, fire), Controls(0, 0)}},
        {"taps in ticks running", {Controls(0, fire), Controls(0, fire), Controls(0, fire)}},
        {"held across ticks, then let go",
         {Controls(fire, fire), Controls(fire, 0), Controls(fire, 0), Controls(0, 0)}},
        {"let go and pressed again within a tick",
         {Controls(fire, fire), Controls(fire, 0), Controls(fire, fire), Controls(fire, 0)}},
        {"held, then a tap of it within a tick",
         {Controls(fire, fire), Controls(0, fire), Controls(0, 0)}},
        {"tapped, then held from the next tick",
         {Controls(0, fire), Controls(fire, fire), Controls(fire, 0)}},
        {"several buttons of both rovers",
         {Controls(fire | left, fire | left, faster, faster), Controls(left, 0, faster, 0),
          Controls(0, fire, faster | fire, fire), Controls(0, 0, 0, 0)}},
        {"pause and new match",
         {Controls(fire, fire), MatchButtons(false, true), MatchButtons(true, false),
          MatchButtons(true, true), Controls(0, 0)}},
    };
    for (const RoundTrip& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectSameTicks(c.ticks, ReadBack(c.ticks));
    }
}

// Any controls at all, seeded, read back as a source that saw them would have given them: a
// button held at a tick that was up at the one before was pressed in between.
TEST(RecordedControls, AnyControlsReadBackTheSame)
{
    std::vector<TickInput> ticks;
    unsigned char held[playerRobots] = {0, 0};
    // The fixed seed gives the same ticks in every run, so a failing tick can be found again.
    unsigned long long dice = 11;
    for (int tick = 0; tick < 5000; tick++)
    {
        TickInput input;
        for (int robot = 0; robot < playerRobots; robot++)
        {
            dice = dice * 6364136223846793005ULL + 1442695040888963407ULL;
            const unsigned bits = static_cast<unsigned>(dice >> 33);
            RobotControls& controls = input.robots[robot];
            // Mostly as it was, a button changing now and then.
            controls.held = static_cast<unsigned char>(
                held[robot] ^ ((bits & 0x3ff) < 200 ? bits >> 10 & 0x1f : 0));
            // A button needs its bit in both five-bit fields, so it is tapped about one time in
            // four.
            controls.pressed =
                static_cast<unsigned char>((bits >> 15 & 0x1f) & (bits >> 20 & 0x1f));
            // A button that has just come down must count as pressed too: when held goes from
            // 00001 to 00101, bit 00100 is added. Without this the input would hold a button that
            // was never pressed.
            controls.pressed |= static_cast<unsigned char>(controls.held & ~held[robot]);
            held[robot] = controls.held;
        }
        input.newMatch = (dice >> 40 & 0xff) == 0;
        input.pause = (dice >> 48 & 0xff) == 0;
        ticks.push_back(input);
    }
    ExpectSameTicks(ticks, ReadBack(ticks));
}

// Within one tick a key counts once however often it came: the one change a recording of a key
// pressed twice between two ticks sees from how it played before.
TEST(RecordedControls, AKeyPressedTwiceWithinATickActsOnce)
{
    // Key 113 goes down twice in tick 5 and twice in tick 9, where it then stays down until tick
    // 12. One shot for each of these ticks shows that neither the second press nor the hold fires
    // again.
    const std::string text = "zarnok-recording 2\n"
                             "5 press key 113\n5 release key 113\n5 press key 113\n"
                             "5 release key 113\n"
                             "9 press key 113\n9 release key 113\n9 press key 113\n"
                             "12 release key 113\n"
                             "20 press key 27\n";
    Recording recording;
    RecordingError error = {};
    ASSERT_TRUE(ParseRecording(text.data(), text.size(), recording, error)) << error.fault;
    const std::unique_ptr<Level> level = BuildLevel();
    Match match(*level);
    MatchEvents events;
    std::vector<long long> shots;
    for (const TickInput& input : TimedemoTicks(recording))
    {
        match.Step(input, events);
        for (const MatchEvent& event : events)
        {
            if (event.kind == EventKind::Shot)
            {
                // Step has already moved Tick on, so the shot of tick 5 is seen when Tick is 6.
                shots.push_back(match.GetState().Tick - 1);
            }
        }
    }
    EXPECT_EQ(std::vector<long long>({5, 9}), shots);
}

} // namespace
