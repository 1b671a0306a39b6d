#pragma once

#include "match/MatchInput.h"

struct MatchState;

// Whatever drives rovers: the keyboard, a pad, a recording, the computer. Each tick, before the
// match steps, every source adds the controls of the rovers it drives to the tick's input, and
// nothing else reaches the match.
class ControlSource
{
public:
    virtual ~ControlSource() = default;
    // Once for every tick stepped, in order, with the state the tick steps from.
    virtual void Give(const MatchState& state, TickInput& input) = 0;
};
