#pragma once

#include "match/MatchInput.h"
#include "match/RecordedControls.h"
#include "match/Recording.h"

#include <string>
#include <vector>

// Writes the controls every tick was stepped with, as a recording's key events at the ticks run
// so far, so that a replay gives the match the same controls. A write that fails says so once and
// the match goes on unrecorded; what was written so far still replays.
class MatchRecorder
{
public:
    // Creates the file with its header; an existing file is never overwritten.
    bool Open(const char* path, RecordingError& error, const MatchRules& rules);
    // Whether a match by these rules can be recorded here: the header names them, or can still be
    // made to (nothing recorded yet), or the recording has stopped.
    bool Takes(const MatchRules& rules) const;
    // A match about to be played by these rules: true when the recording takes them, its header
    // then naming them; false keeps the rules it names.
    bool Restate(const MatchRules& rules);
    const MatchRules& GetRules() const { return Writer.GetRules(); }

    void Record(long long tick, const TickInput& input);
    // The match buttons of a press that came while no tick was stepped.
    void RecordMatchButtons(long long tick, bool newMatch, bool pause);
    // The ESC that ends the game, so a replay ends where the game did.
    void RecordEscape(long long tick);

private:
    void WriteEvents();

    RecordingWriter Writer;
    ControlsAsKeys Keys;
    std::string Path;
    std::vector<KeyEvent> Events;
    bool Stopped = false;
};
