#include "app/KeyboardSource.h"
#include "match/MatchState.h"

#include <gtest/gtest.h>

namespace
{

const int rover1Fire = 4;
const int rover2Left = 7;

TickInput Take(KeyboardSource& keyboard)
{
    TickInput input;
    keyboard.Give(MatchState(), input);
    return input;
}

// What a tick sees of a key's edges that came since the last: held at the tick, pressed since.
TEST(KeyboardSource, EdgesBecomeHeldAndPressedButtons)
{
    struct EdgeCase
    {
        const char* name;
        const char* edges; // p: press, r: release, '|': a tick taken
        unsigned char held;
        unsigned char pressed;
    };
    const unsigned char fire = ButtonBit(RobotCommand::Fire);
    const EdgeCase cases[] = {
        {"a press", "p", fire, fire},
        {"a tap shorter than a tick", "pr", 0, fire},
        {"fifteen taps within a tick", "prprprprprprprprprprprprprprpr", 0, fire},
        {"held on", "p|", fire, 0},
        {"let go", "p|r", 0, 0},
        {"let go and pressed again within a tick", "p|rp", fire, fire},
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        KeyboardSource keyboard;
        for (const char* edge = c.edges; *edge != '\0'; edge++)
        {
            if (*edge == 'p')
            {
                keyboard.Press(rover1Fire);
            }
            else if (*edge == 'r')
            {
                keyboard.Release(rover1Fire);
            }
            else
            {
                Take(keyboard);
            }
        }
        const TickInput input = Take(keyboard);
        EXPECT_EQ(c.held, input.robots[0].held);
        EXPECT_EQ(c.pressed, input.robots[0].pressed);
        EXPECT_EQ(0, input.robots[1].held | input.robots[1].pressed);
    }
}

TEST(KeyboardSource, MatchButtonsArePressesTakenOnce)
{
    KeyboardSource keyboard;
    keyboard.PressPause();
    keyboard.PressPause();
    keyboard.PressNewMatch();
    const TickInput first = Take(keyboard);
    EXPECT_TRUE(first.pause);
    EXPECT_TRUE(first.newMatch);
    const TickInput second = Take(keyboard);
    EXPECT_FALSE(second.pause);
    EXPECT_FALSE(second.newMatch);
}

// Against the computer or over the network both sets of keys drive the player's own rover.
TEST(KeyboardSource, OneRoverTakesBothSetsOfKeys)
{
    KeyboardSource keyboard;
    keyboard.DriveOneRover(1);
    keyboard.Press(rover1Fire);
    keyboard.Press(rover2Left);
    const TickInput input = Take(keyboard);
    EXPECT_EQ(0, input.robots[0].held | input.robots[0].pressed);
    const unsigned char both = ButtonBit(RobotCommand::Fire) | ButtonBit(RobotCommand::TurnLeft);
    EXPECT_EQ(both, input.robots[1].held);
    EXPECT_EQ(both, input.robots[1].pressed);
}

// The window lost the keyboard: the release of what was held goes elsewhere.
TEST(KeyboardSource, LettingGoReleasesEveryHeldKey)
{
    KeyboardSource keyboard;
    keyboard.Press(rover1Fire);
    keyboard.Press(rover2Left);
    Take(keyboard);
    keyboard.LetGo();
    const TickInput input = Take(keyboard);
    EXPECT_EQ(0, input.robots[0].held);
    EXPECT_EQ(0, input.robots[1].held);
}

} // namespace
