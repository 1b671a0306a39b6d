#include "net/RollbackSession.h"

#include "match/Match.h"

static const PlayerInput predictedInput = {};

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

void RollbackSession::Reset()
{
    Play.Restart();
    Present = 0;
    RemoteKnown = 0;
    WrongFrom = 0;
    HeardUpTo = 0;
    ReplayedTicks = 0;
    Paused = false;
    for (int i = 0; i < inputHistoryTicks; i++)
    {
        LocalInputs[i] = predictedInput;
        RemoteInputs[i] = predictedInput;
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
    WrongFrom = Present;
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
    // A tick already stepped was stepped on the prediction.
    if (tick < Present && tick < WrongFrom && !SameInput(input, predictedInput))
    {
        WrongFrom = tick;
    }
    while (RemoteKnownAt(RemoteKnown))
    {
        RemoteKnown++;
    }
    return RemoteInput::Taken;
}

void RollbackSession::Correct()
{
    if (WrongFrom < Present)
    {
        const int slot = Slot(WrongFrom, savedTicks);
        Play.Restore(States[slot]);
        Paused = PausedBefore[slot];
        for (long long tick = WrongFrom; tick < Present; tick++)
        {
            StepTick(tick, true);
            ReplayedTicks++;
        }
    }
    WrongFrom = Present;
    HearConfirmed();
}

bool RollbackSession::RemoteKnownAt(long long tick) const
{
    return RemoteTicks[Slot(tick, inputHistoryTicks)] == tick;
}

const PlayerInput& RollbackSession::InputOf(int player, long long tick) const
{
    if (player == Local)
    {
        return LocalInputs[Slot(tick, inputHistoryTicks)];
    }
    return RemoteKnownAt(tick) ? RemoteInputs[Slot(tick, inputHistoryTicks)] : predictedInput;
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

// Rover 1's commands before Rover 2's, on both sides, whoever is local.
void RollbackSession::StepTick(long long tick, bool again)
{
    const int slot = Slot(tick, savedTicks);
    Play.Save(States[slot]);
    PausedBefore[slot] = Paused;

    const PlayerInput& first = InputOf(0, tick);
    const PlayerInput& second = InputOf(1, tick);
    if (((first.flags | second.flags) & newMatchFlag) != 0)
    {
        Play.Restart();
    }
    // Both players pausing in one tick turn it over twice.
    if ((first.flags & pauseFlag) != 0)
    {
        Paused = !Paused;
    }
    if ((second.flags & pauseFlag) != 0)
    {
        Paused = !Paused;
    }
    Stepped.clear();
    if (!Paused)
    {
        Commands = TickInput();
        AddPlayerInput(first, 0, Commands);
        AddPlayerInput(second, 1, Commands);
        Play.Step(Commands, Stepped);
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
