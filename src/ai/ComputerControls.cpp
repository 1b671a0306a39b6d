#include "ai/ComputerControls.h"

#include "match/Level.h"
#include "match/MatchState.h"

ComputerControls::ComputerControls(const Level& level, int robot, ComputerLevel skill,
                                   unsigned seed)
    : Field(&level), Seed(seed), Player(level, robot, skill, seed)
{
}

void ComputerControls::Give(const MatchState& state, TickInput& input)
{
    // A new match pressed in this tick restarts the match before the buttons act: they are chosen
    // from the level's start, as the tick steps from it.
    const MatchState& from = input.newMatch ? Field->Start : state;
    // A new round puts the rovers back where nothing it planned had them.
    if (input.newMatch || (LastMatchTick >= 0 && from.Tick != LastMatchTick + 1) ||
        from.Round.number != LastRound)
    {
        Player = ComputerPlayer(*Field, Player.GetRobot(), Player.GetLevel(), Seed);
    }
    LastMatchTick = from.Tick;
    LastRound = from.Round.number;
    RobotCommand command = RobotCommand::Fire;
    if (Player.Think(from, command))
    {
        input.robots[Player.GetRobot()].pressed |= ButtonBit(command);
    }
}
