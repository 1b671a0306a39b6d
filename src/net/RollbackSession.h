#pragma once

#include "arena/MatchEvent.h"
#include "match/MatchState.h"
#include "net/PlayerInput.h"

#include <vector>

class Match;

// The present may run this many ticks past the last tick whose inputs are all known, on
// predicted inputs of the other player; a side that gets further ahead waits for them.
const int maxPredictedTicks = 8;
// Saved states, one before each tick: enough to go back to any tick not yet confirmed.
const int savedTicks = 16;
// Both players' inputs by tick: far more than are ever unacknowledged or not yet stepped.
const int inputHistoryTicks = 128;
// Another player's ticks this far past the present cannot be real: they are refused.
const int maxRemoteLead = 32;

// An event with the tick that made it.
struct SessionEvent
{
    long long tick;
    MatchEvent event;
};

typedef std::vector<SessionEvent> SessionEvents;

enum class RemoteInput
{
    Taken,
    // Already known; resent until acknowledged, so most are.
    Repeated,
    // Names a tick no other player could have stepped yet.
    OutsideWindow
};

// Runs one match from two players' inputs, one of them here and one far away: player 0 drives
// Rover 1, player 1 Rover 2. The far player's inputs for ticks not yet heard are predicted from
// the last one heard before them: the same buttons held, nothing pressed, no match button. When
// the real ones arrive and differ from what a tick was stepped with, the match goes back to the
// state saved before that tick and steps to the present again. The pause is the session's, saved
// and taken back with the match: a paused tick steps nothing, though a new match pressed in it
// starts the match again at once. Session ticks count on through a pause, so the inputs that end
// it still have a tick.
//
// Readers learn of the match through three lists, filled since the last BeginFrame: the events
// fresh to them (the present tick's, and those a correction brought), the events a correction
// took back, and the events of the ticks confirmed, each exactly once. Sound plays the fresh;
// what must never be wrong, a console line or a defeat banner, waits for the confirmed.
class RollbackSession
{
public:
    // The match must outlive the session; local is the robot index of the player here.
    RollbackSession(Match& match, int local);

    // Tick 0, the match at its start, nothing heard.
    void Reset();
    // Reset, with the local player's robot changed.
    void Start(int local);
    void BeginFrame();
    bool CanAdvance() const { return Present - Confirmed() < maxPredictedTicks; }
    // Steps the present tick with the local player's input, after any correction due; false,
    // and nothing done, when the far player is too far behind.
    bool Advance(const PlayerInput& local);
    RemoteInput AddRemoteInput(long long tick, const PlayerInput& input);
    // Goes back to the first tick whose remote input differed from its prediction and steps to
    // the present again; then hears the ticks that are confirmed by now.
    void Correct();

    int GetLocalPlayer() const { return Local; }
    long long GetPresent() const { return Present; }
    // Every tick before this has both players' real inputs and has been stepped with them.
    long long Confirmed() const { return RemoteKnown < Present ? RemoteKnown : Present; }
    // Every remote tick before this is known: what this side acknowledges.
    long long GetRemoteKnown() const { return RemoteKnown; }
    bool IsPaused() const { return Paused; }
    // The local player's input of a tick from Present - inputHistoryTicks on.
    const PlayerInput& LocalInput(long long tick) const;
    // A player's input of a tick before the present, from Present - savedTicks on: the remote one
    // as heard, or as predicted when the tick was last stepped.
    const PlayerInput& InputOf(int player, long long tick) const;
    // The state after tick steps, for a tick from Present - savedTicks + 1 to Present.
    const MatchState& StateAt(long long tick) const;
    bool HasStateAt(long long tick) const;
    // Ticks stepped again by corrections, since the session began.
    long long GetReplayedTicks() const { return ReplayedTicks; }

    const SessionEvents& Fresh() const { return FreshEvents; }
    const SessionEvents& TakenBack() const { return TakenBackEvents; }
    const SessionEvents& NewlyConfirmed() const { return ConfirmedEvents; }

private:
    bool RemoteKnownAt(long long tick) const;
    PlayerInput RemoteInputAt(long long tick) const;
    void StepTick(long long tick, bool again);
    void Reconcile(long long tick, bool again);
    void HearConfirmed();

    Match& Play;
    int Local;
    long long Present = 0;
    long long RemoteKnown = 0;
    // The first tick whose remote input was heard since the last correction; Present when none.
    long long HeardFrom = 0;
    long long HeardUpTo = 0;
    long long ReplayedTicks = 0;
    bool Paused = false;

    PlayerInput LocalInputs[inputHistoryTicks];
    PlayerInput RemoteInputs[inputHistoryTicks];
    long long RemoteTicks[inputHistoryTicks];
    // The remote input each tick was last stepped with, heard or predicted.
    PlayerInput SteppedRemote[inputHistoryTicks];
    // Before each tick: the match, the pause, and the events that tick gave its readers.
    MatchState States[savedTicks];
    bool PausedBefore[savedTicks];
    MatchEvents Heard[savedTicks];

    MatchEvents Stepped;
    std::vector<bool> Matched;
    SessionEvents FreshEvents;
    SessionEvents TakenBackEvents;
    SessionEvents ConfirmedEvents;
};
