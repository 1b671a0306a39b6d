#include "net/RollbackSession.h"

#include "match/Level.h"
#include "match/Match.h"

static const PlayerInput noInput = {};

static int Slot(long long tick, int size)
{
    return static_cast<int>(tick % size);
}

// One event against another from a second step of its tick: the same thing happening to the
// same robot, bullet, wall and pod, wherever a correction moved it to.
static bool SameEvent(const MatchEvent& a, const MatchEvent& b)
{
    return a.kind == b.kind && a.robot == b.robot && a.bullet == b.bullet && a.wall == b.wall &&
           a.pod == b.pod;
}

RollbackSession::RollbackSession(Match& match, int local) : Play(match), Local(local)
{
    Reset();
}

// Both sides start from the level's start with every button up, whatever the match held before.
void RollbackSession::Reset()
{
    Play.Restore(Play.GetLevel().Start);
    Present = 0;
    RemoteKnown = 0;
    HeardFrom = 0;
    HeardUpTo = 0;
    ReplayedTicks = 0;
    Paused = false;
    for (int i = 0; i < inputHistoryTicks; i++)
    {
        LocalInputs[i] = noInput;
        RemoteInputs[i] = noInput;
        SteppedRemote[i] = noInput;
        RemoteTicks[i] = -1;
    }
    for (int i = 0; i < savedTicks; i++)
    {
        Heard[i].clear();
        PausedBefore[i] = false;
    }
    BeginFrame();
}

void RollbackSession::Start(int local)
{
    Local = local;
    Reset();
}

void RollbackSession::BeginFrame()
{
    FreshEvents.clear();
    TakenBackEvents.clear();
    ConfirmedEvents.clear();
}

bool RollbackSession::Advance(const PlayerInput& local)
{
    Correct();
    if (!CanAdvance())
    {
        return false;
    }
    LocalInputs[Slot(Present, inputHistoryTicks)] = local;
    StepTick(Present, false);
    Present++;
    HeardFrom = Present;
    HearConfirmed();
    return true;
}

RemoteInput RollbackSession::AddRemoteInput(long long tick, const PlayerInput& input)
{
    if (tick < RemoteKnown)
    {
        return RemoteInput::Repeated;
    }
    if (tick >= Present + maxRemoteLead)
    {
        return RemoteInput::OutsideWindow;
    }
    const int slot = Slot(tick, inputHistoryTicks);
    if (RemoteTicks[slot] == tick)
    {
        return RemoteInput::Repeated;
    }
    RemoteInputs[slot] = input;
    RemoteTicks[slot] = tick;
    if (tick < HeardFrom)
    {
        HeardFrom = tick;
    }
    while (RemoteKnownAt(RemoteKnown))
    {
        RemoteKnown++;
    }
    return RemoteInput::Taken;
}

// A tick heard changes the prediction of the unknown ticks after it too, so every stepped tick
// from the first one heard on is held against what it would be stepped with now.
void RollbackSession::Correct()
{
    long long wrongFrom = Present;
    for (long long tick = HeardFrom; tick < Present && wrongFrom == Present; tick++)
    {
        if (!SameInput(RemoteInputAt(tick), SteppedRemote[Slot(tick, inputHistoryTicks)]))
        {
            wrongFrom = tick;
        }
    }
    if (wrongFrom < Present)
    {
        const int slot = Slot(wrongFrom, savedTicks);
        Play.Restore(States[slot]);
        Paused = PausedBefore[slot];
        for (long long tick = wrongFrom; tick < Present; tick++)
        {
            StepTick(tick, true);
            ReplayedTicks++;
        }
    }
    HeardFrom = Present;
    HearConfirmed();
}

bool RollbackSession::RemoteKnownAt(long long tick) const
{
    return RemoteTicks[Slot(tick, inputHistoryTicks)] == tick;
}

// Every tick before RemoteKnown is known, so the one an unknown tick is predicted from is found
// within the window.
PlayerInput RollbackSession::RemoteInputAt(long long tick) const
{
    if (RemoteKnownAt(tick))
    {
        return RemoteInputs[Slot(tick, inputHistoryTicks)];
    }
    for (long long known = tick - 1; known >= 0 && known >= RemoteKnown - 1; known--)
    {
        if (RemoteKnownAt(known))
        {
            return PredictedAfter(RemoteInputs[Slot(known, inputHistoryTicks)]);
        }
    }
    return noInput;
}

const PlayerInput& RollbackSession::InputOf(int player, long long tick) const
{
    const int slot = Slot(tick, inputHistoryTicks);
    if (player == Local)
    {
        return LocalInputs[slot];
    }
    if (RemoteKnownAt(tick))
    {
        return RemoteInputs[slot];
    }
    return tick < Present ? SteppedRemote[slot] : noInput;
}

const PlayerInput& RollbackSession::LocalInput(long long tick) const
{
    return LocalInputs[Slot(tick, inputHistoryTicks)];
}

bool RollbackSession::HasStateAt(long long tick) const
{
    return tick >= 0 && tick <= Present && tick > Present - savedTicks;
}

const MatchState& RollbackSession::StateAt(long long tick) const
{
    return tick == Present ? Play.GetState() : States[Slot(tick, savedTicks)];
}

// The same tick input on both sides, whoever is local: player 0's buttons are Rover 1's.
void RollbackSession::StepTick(long long tick, bool again)
{
    const int slot = Slot(tick, savedTicks);
    Play.Save(States[slot]);
    PausedBefore[slot] = Paused;

    const PlayerInput remote = RemoteInputAt(tick);
    SteppedRemote[Slot(tick, inputHistoryTicks)] = remote;
    const PlayerInput& local = LocalInputs[Slot(tick, inputHistoryTicks)];
    const PlayerInput* players[playerRobots] = {&local, &remote};
    if (Local != 0)
    {
        players[0] = &remote;
        players[1] = &local;
    }
    TickInput input;
    for (int player = 0; player < playerRobots; player++)
    {
        AddPlayerInput(*players[player], player, input);
        // Both players pausing in one tick turn it over twice.
        if ((players[player]->flags & pauseFlag) != 0)
        {
            Paused = !Paused;
        }
    }
    Stepped.clear();
    if (!Paused)
    {
        Play.Step(input, Stepped);
    }
    else if (input.newMatch)
    {
        Play.Restart();
    }
    Reconcile(tick, again);
}

// What the readers heard of the tick becomes what it now gives: each event heard before and
// given again stays heard once, a new one is fresh, one no longer given is taken back.
void RollbackSession::Reconcile(long long tick, bool again)
{
    MatchEvents& heard = Heard[Slot(tick, savedTicks)];
    if (!again)
    {
        heard = Stepped;
        for (const MatchEvent& event : Stepped)
        {
            FreshEvents.push_back(SessionEvent{tick, event});
        }
        return;
    }
    Matched.assign(heard.size(), false);
    for (const MatchEvent& event : Stepped)
    {
        bool found = false;
        for (std::size_t i = 0; i < heard.size() && !found; i++)
        {
            if (!Matched[i] && SameEvent(heard[i], event))
            {
                Matched[i] = true;
                found = true;
            }
        }
        if (!found)
        {
            FreshEvents.push_back(SessionEvent{tick, event});
        }
    }
    for (std::size_t i = 0; i < heard.size(); i++)
    {
        if (!Matched[i])
        {
            TakenBackEvents.push_back(SessionEvent{tick, heard[i]});
        }
    }
    heard = Stepped;
}

void RollbackSession::HearConfirmed()
{
    const long long confirmed = Confirmed();
    for (; HeardUpTo < confirmed; HeardUpTo++)
    {
        for (const MatchEvent& event : Heard[Slot(HeardUpTo, savedTicks)])
        {
            ConfirmedEvents.push_back(SessionEvent{HeardUpTo, event});
        }
    }
}
