#pragma once

#include "ai/ComputerPlayer.h"
#include "match/ControlSource.h"

// The computer's rover, driven through the same controls as a player's: each command it chooses
// is a tap of that button, pressed and not held, so it acts once in its tick and never more often
// than the keys' pace. A plain value, so a copy kept beside a saved match carries on exactly as
// the original would.
class ComputerControls : public ControlSource
{
public:
    // The level must outlive it.
    ComputerControls(const Level& level, int robot, ComputerLevel skill,
                     unsigned seed = ComputerPlayer::defaultSeed);

    // A new match, pressed in this tick's input or seen as a match that did not follow from the
    // last tick, starts the computer afresh, as it started the first.
    void Give(const MatchState& state, TickInput& input) override;

    int GetRobot() const { return Player.GetRobot(); }
    ComputerLevel GetLevel() const { return Player.GetLevel(); }

private:
    const Level* Field;
    unsigned Seed;
    ComputerPlayer Player;
    // The match's tick and round it last thought at, to notice a new match or round.
    long long LastMatchTick = -1;
    int LastRound = 1;
};
