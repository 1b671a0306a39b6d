/*
 * Collects key edges in two bit masks, one bit a rover row, which Give merges into a tick's
 * controls by OR, so bits already set there stay.
 */
#include "app/KeyboardSource.h"

static unsigned RowBit(int row)
{
    return 1u << static_cast<unsigned>(row);
}

void KeyboardSource::Press(int row)
{
    if (IsRoverRow(row))
    {
        HeldRows |= RowBit(row);
        // Kept apart from HeldRows, so a key pressed and released between two ticks still counts
        // as a press.
        PressedRows |= RowBit(row);
    }
}

void KeyboardSource::Release(int row)
{
    if (IsRoverRow(row))
    {
        HeldRows &= ~RowBit(row);
    }
}

void KeyboardSource::Give(const MatchState&, TickInput& input)
{
    for (int row = 0; row < roverRows; row++)
    {
        const int rover = OneRover >= 0 ? OneRover : RoverOfRow(row);
        RobotControls& controls = input.robots[rover];
        const unsigned char bit = ButtonBit(ButtonOfRow(row));
        if ((PressedRows & RowBit(row)) != 0)
        {
            controls.pressed |= bit;
        }
        if ((HeldRows & RowBit(row)) != 0)
        {
            controls.held |= bit;
        }
    }
    // Presses are given once; HeldRows lasts until Release or LetGo.
    PressedRows = 0;
    input.newMatch = input.newMatch || NewMatch;
    input.pause = input.pause || Pause;
    NewMatch = false;
    Pause = false;
}
