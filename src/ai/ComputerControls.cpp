#include "ai/ComputerControls.h"

#include "match/MatchState.h"

ComputerControls::ComputerControls(const Level& level, int robot, ComputerLevel skill)
    : Field(&level), Player(level, robot, skill)
{
}

void ComputerControls::Give(const MatchState& state, TickInput& input)
{
    // A new match: the computer starts it afresh, as it started the first.
    if (LastMatchTick >= 0 && state.Tick != LastMatchTick + 1)
    {
        Player = ComputerPlayer(*Field, Player.GetRobot(), Player.GetLevel());
    }
    LastMatchTick = state.Tick;
    RobotCommand command = RobotCommand::Fire;
    if (Player.Think(state, command))
    {
        input.robots[Player.GetRobot()].pressed |= ButtonBit(command);
    }
}
