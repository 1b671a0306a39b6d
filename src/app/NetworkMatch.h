#pragma once

#include "arena/MatchEvent.h"
#include "display/HudLayout.h"
#include "match/MatchInput.h"
#include "match/MatchTally.h"
#include "net/NetworkPlay.h"

#include <memory>
#include <string>

class MatchRecorder;
class Match;
struct Level;

// A match against another game over the network, as --host or --join asks. This side's controls
// go out as they are, for the rover this side drives; the match's events come back in two lists,
// the fresh ones the sound plays and the confirmed ones the console and the display may trust.
class NetworkMatch
{
public:
    // The match and level must outlive it; the recorder, if any, is already open.
    NetworkMatch(Match& match, const Level& level, std::unique_ptr<MatchRecorder> recorder);
    ~NetworkMatch();

    // Takes the port or reaches the host; false with the reason when the port cannot be had.
    bool Host(int port, std::string& error);
    bool Join(const char* address, int port, std::string& error);
    // The rover this side drives.
    int LocalRobot() const { return Play.GetSession().GetLocalPlayer(); }

    // Once a frame, with this side's controls since the last tick it stepped: they are kept and
    // added to until a tick takes them.
    void Frame(long long now, const TickInput& local);
    // ESC on this side.
    void Quit(long long now);
    bool IsOver() const { return Play.GetPhase() == NetPhase::Over; }
    // The last lines, the recording closed with ESC at the last confirmed tick, and the digest
    // of the state there, which a timedemo of the recording prints too; then the status to end
    // the program with.
    int Finish();

    // The lines to print since the last call.
    std::vector<std::string> TakeLines() { return Play.TakeLines(); }
    const MatchEvents& FreshEvents() const { return Fresh; }
    const MatchEvents& ConfirmedEvents() const { return Confirmed; }
    // Where the match stands now, the sound's and the picture's.
    const MatchState& Present() const;
    bool IsPaused() const { return Play.GetSession().IsPaused(); }
    // A new match went by among the confirmed ticks of this frame.
    bool NewMatchConfirmed() const { return NewMatchSeen; }
    const MatchTally& GetTally() const { return Tally; }
    long long StretchMilliseconds() const { return Play.TickStretchMilliseconds(); }

    // Why the match ended, or what it waits for.
    const std::string& Status() const { return Play.GetStatus(); }
    // Shown while a host waits: where others can join it.
    void SetHint(const std::string& hint) { Hint = hint; }

    // The network's own lines for the display: what it waits for or why it ended, where others
    // join, the round trip, and for the first seconds of the match which rover this side drives.
    std::vector<HudText> StatusLines(long long now) const;

private:
    void RecordConfirmed(long long upTo);

    NetworkPlay Play;
    std::unique_ptr<MatchRecorder> Recorder;
    PlayerInput Pending;
    MatchEvents Fresh;
    MatchEvents Confirmed;
    MatchTally Tally;
    MatchResult CountedResult;
    bool NewMatchSeen = false;
    long long RecordedUpTo = 0;
    // The ticks the match stepped, which is the clock a game at one keyboard records by: a paused
    // game there counts no ticks, while the session's keep running.
    long long PlayedTicks = 0;
    bool RecordedPaused = false;
    std::string Hint;
    // When the match began here, in the program's milliseconds; -1 before.
    long long PlayingSince = -1;
};
