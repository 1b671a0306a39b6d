/*
 * Translates between a recording's key events and the controls of each tick, in both directions.
 * Take moves the cursor Next forward through the events and keeps in Held the buttons that stay
 * down between ticks. ControlsAsKeys has a Held of its own, against which it finds the changes to
 * write. Both directions use the same key table, so a changed key would no longer match recordings
 * already written.
 */
#include "match/RecordedControls.h"

const int recordedButtonKeys[playerRobots][robotCommandCount] = {
    {'w', 's', 'a', 'd', 'q'},
    {'o', 'l', 'k', ';', 'i'},
};

// Sets the order in which one tick's events are written for a rover. It differs from the enum's
// order, so the key table is indexed by the button itself, not by its place here.
static const RobotCommand buttonOrder[robotCommandCount] = {
    RobotCommand::Faster, RobotCommand::Slower, RobotCommand::Fire, RobotCommand::TurnLeft,
    RobotCommand::TurnRight};

static bool IsEscape(const KeyEvent& event)
{
    return event.kind == OrdinaryKey && event.code == recordedEscapeKey;
}

static bool RecordedButton(const KeyEvent& event, int& robot, RobotCommand& command)
{
    if (event.kind != OrdinaryKey)
    {
        return false;
    }
    // The caller's variable is the loop counter: after a search that finds nothing it stands at
    // playerRobots, past the last rover, and must not be used as an index.
    for (robot = 0; robot < playerRobots; robot++)
    {
        for (const RobotCommand button : buttonOrder)
        {
            if (recordedButtonKeys[robot][static_cast<int>(button)] == event.code)
            {
                command = button;
                return true;
            }
        }
    }
    return false;
}

RecordedControls::RecordedControls(const Recording& recording) : Events(&recording.events) {}

long long RecordedControls::LastTick() const
{
    return Events->empty() ? 0 : Events->back().frame;
}

bool RecordedControls::EndsAt(long long tick) const
{
    for (std::size_t i = Next; i < Events->size() && (*Events)[i].frame <= tick; i++)
    {
        if (IsEscape((*Events)[i]))
        {
            return true;
        }
    }
    return false;
}

long long RecordedControls::PlayedTicks() const
{
    // Searches from the first event, not from Next, so the answer stays the same however far
    // playback has come.
    for (const KeyEvent& event : *Events)
    {
        if (IsEscape(event))
        {
            return event.frame;
        }
    }
    if (Events->empty())
    {
        return 0;
    }
    // With the last event at tick 9, a tap gives 10 ticks, so that tick 9 is stepped; a press or
    // release gives 9.
    return LastTick() + (Events->back().action == KeyTap ? 1 : 0);
}

void RecordedControls::Take(long long tick, TickInput& input)
{
    input = TickInput();
    bool paused = false;
    for (; Next < Events->size() && (*Events)[Next].frame <= tick; Next++)
    {
        const KeyEvent& event = (*Events)[Next];
        if (IsEscape(event))
        {
            // Next stays on ESC, so EndsAt still finds it after this call and later calls take
            // nothing more.
            break;
        }
        // A special key's release falls through to RecordedButton, which drops it because it is
        // not an ordinary key.
        if (event.kind == SpecialKey && event.action != KeyRelease)
        {
            input.newMatch = input.newMatch || event.code == recordedNewMatchKey;
            // Each pause key flips the flag, so three in one tick leave it set; other special keys
            // leave it as it was.
            paused = paused != (event.code == recordedPauseKey);
            continue;
        }
        int robot = 0;
        RobotCommand command = RobotCommand::Fire;
        if (!RecordedButton(event, robot, command))
        {
            continue;
        }
        const unsigned char bit = ButtonBit(command);
        RobotControls& controls = input.robots[robot];
        if (event.action == KeyRelease)
        {
            Held[robot] &= static_cast<unsigned char>(~bit);
        }
        else if (event.action == KeyTap && (controls.pressed & bit) != 0)
        {
            unsigned char& taps = controls.moreTaps[static_cast<int>(command)];
            // Three taps of one button in a tick give pressed once and two more taps here.
            taps = static_cast<unsigned char>(taps < 255 ? taps + 1 : taps);
        }
        else if ((Held[robot] & bit) == 0)
        {
            controls.pressed |= bit;
            if (event.action == KeyPress)
            {
                Held[robot] |= bit;
            }
        }
    }
    input.pause = paused;
    for (int robot = 0; robot < playerRobots; robot++)
    {
        input.robots[robot].held = Held[robot];
    }
}

// Presses alone are enough: Take keeps no held state for the match buttons.
void MatchButtonsAsKeys(long long tick, bool newMatch, bool pause, std::vector<KeyEvent>& events)
{
    if (newMatch)
    {
        events.push_back(KeyEvent{tick, SpecialKey, recordedNewMatchKey, KeyPress});
    }
    if (pause)
    {
        events.push_back(KeyEvent{tick, SpecialKey, recordedPauseKey, KeyPress});
    }
}

void ControlsAsKeys::Add(long long tick, const TickInput& input, std::vector<KeyEvent>& events)
{
    MatchButtonsAsKeys(tick, input.newMatch, input.pause, events);
    for (int robot = 0; robot < playerRobots; robot++)
    {
        const RobotControls& controls = input.robots[robot];
        for (const RobotCommand button : buttonOrder)
        {
            const unsigned char bit = ButtonBit(button);
            const int key = recordedButtonKeys[robot][static_cast<int>(button)];
            const bool was = (Held[robot] & bit) != 0;
            const bool held = (controls.held & bit) != 0;
            const bool pressed = (controls.pressed & bit) != 0;
            if (pressed || held != was)
            {
                // The release has to come first, since Take ignores a press of a button still
                // held. A held button pressed again is written as release, press.
                if (was)
                {
                    events.push_back(KeyEvent{tick, OrdinaryKey, key, KeyRelease});
                }
                if (pressed || held)
                {
                    events.push_back(KeyEvent{tick, OrdinaryKey, key, KeyPress});
                }
                // A button that was up and tapped within the tick becomes press, release, and
                // reads back as pressed and not held.
                if (pressed && !held)
                {
                    events.push_back(KeyEvent{tick, OrdinaryKey, key, KeyRelease});
                }
            }
        }
        Held[robot] = controls.held;
    }
}
