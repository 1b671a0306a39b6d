#pragma once

#include "ai/ComputerPlayer.h"
#include "match/ControlSource.h"

// The computer's rover, driven through the same controls as a player's: each command it chooses
// is a tap of that button, at the pace of the keys. A plain value, so a copy kept beside a saved
// match carries on exactly as the original would.
class ComputerControls : public ControlSource
{
public:
    // The level must outlive it.
    ComputerControls(const Level& level, int robot, ComputerLevel skill);

    void Give(const MatchState& state, TickInput& input) override;

    int GetRobot() const { return Player.GetRobot(); }
    ComputerLevel GetLevel() const { return Player.GetLevel(); }

private:
    const Level* Field;
    ComputerPlayer Player;
    // The match's tick it last thought at, to notice a new match.
    long long LastMatchTick = -1;
};
