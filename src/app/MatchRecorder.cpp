/*
 * Turns controls, match buttons and ESC into key events in one buffer, Events, which WriteEvents
 * hands to the writer and empties. Stopped, once set, stays set and makes later writes do nothing.
 */
#include "app/MatchRecorder.h"

#include <cstdio>

bool MatchRecorder::Open(const char* path, RecordingError& error, const MatchRules& rules)
{
    Path = path;
    return Writer.Open(path, error, rules);
}

bool MatchRecorder::Takes(const MatchRules& rules) const
{
    return Stopped || !Writer.IsOpen() || !Writer.HoldsEvents() ||
           SameRules(rules, Writer.GetRules());
}

bool MatchRecorder::Restate(const MatchRules& rules)
{
    if (Stopped || !Writer.IsOpen() || Writer.Restate(rules))
    {
        return true;
    }
    // The writer was open above, so closed now means restating failed and recording ends; still
    // open means it refused the rules.
    if (!Writer.IsOpen())
    {
        Stopped = true;
        std::perror(("zarnok: " + Path + ": recording stopped").c_str());
        return true;
    }
    return false;
}

void MatchRecorder::Record(long long tick, const TickInput& input)
{
    Keys.Add(tick, input, Events);
    WriteEvents();
}

void MatchRecorder::RecordMatchButtons(long long tick, bool newMatch, bool pause)
{
    MatchButtonsAsKeys(tick, newMatch, pause, Events);
    WriteEvents();
}

void MatchRecorder::RecordEscape(long long tick)
{
    Events.push_back(KeyEvent{tick, OrdinaryKey, recordedEscapeKey, KeyPress});
    WriteEvents();
}

void MatchRecorder::WriteEvents()
{
    for (const KeyEvent& event : Events)
    {
        // Stopped is tested first, so the events left after a failure are skipped and the message
        // prints once.
        if (!Stopped && Writer.IsOpen() && !Writer.Write(event))
        {
            Stopped = true;
            std::perror(("zarnok: " + Path + ": recording stopped").c_str());
        }
    }
    // Emptied even when stopped, so events neither pile up nor get written twice.
    Events.clear();
}
