/*
 * Runs one side of a two-player match around a NetworkPlay session. After Host or Join, Frame is
 * called with the local controls; it hands them to the session, copies out the new events, and
 * passes the ticks that can no longer change to RecordConfirmed, which writes them to the recorder
 * on a clock that stops in pauses. Results are tallied from confirmed states, while Present gives
 * the state at the session's present tick. Finish records what is left up to the end tick and
 * closes with an escape, so it comes last.
 */
#include "app/NetworkMatch.h"

#include "app/BuildInfo.h"
#include "app/MatchRecorder.h"
#include "match/Level.h"
#include "match/Match.h"
#include "match/SceneDigest.h"
#include "net/Connection.h"

#include <cstdio>

static const long long whoYouAreMilliseconds = 5000;
static const char* const whoYouAre[] = {"You are Rover 1 (blue)", "You are Rover 2 (red)"};

NetworkMatch::NetworkMatch(Match& match, const Level& level,
                           std::unique_ptr<MatchRecorder> recorder)
    : Play(match, level, gameVersion), Recorder(std::move(recorder))
{
}

// Defined here because unique_ptr needs the whole MatchRecorder to delete it, and the header only
// declares the class.
NetworkMatch::~NetworkMatch() = default;

bool NetworkMatch::Host(int port, std::string& error)
{
    return Play.Host(port, error);
}

bool NetworkMatch::Join(const char* address, int port, std::string& error)
{
    std::string hostName;
    int parsedPort = port;
    ParseHostAndPort(address, hostName, parsedPort);
    // Only the host name is taken from the address; the port is the caller's, even when the
    // address has one of its own.
    return Play.Join(hostName.c_str(), port, error);
}

const MatchState& NetworkMatch::Present() const
{
    const RollbackSession& session = Play.GetSession();
    return session.StateAt(session.GetPresent());
}

// Each confirmed tick as a game at one keyboard would have seen it. A pause and its end fall on
// the same played tick, so a replay of the recording does not stop.
void NetworkMatch::RecordConfirmed(long long upTo)
{
    const RollbackSession& session = Play.GetSession();
    // RecordedUpTo carries over between calls, so each tick is recorded once; upTo itself is left
    // for a later call.
    for (; RecordedUpTo < upTo; RecordedUpTo++)
    {
        const long long tick = RecordedUpTo;
        const PlayerInput* inputs[2] = {&session.InputOf(0, tick), &session.InputOf(1, tick)};
        TickInput input;
        for (int robot = 0; robot < 2; robot++)
        {
            input.newMatch = input.newMatch || (inputs[robot]->flags & newMatchFlag) != 0;
            if ((inputs[robot]->flags & pauseFlag) != 0)
            {
                if (Recorder)
                {
                    Recorder->RecordMatchButtons(PlayedTicks, false, true);
                }
                // Each side's flag toggles on its own, so two pauses in the same tick cancel out.
                RecordedPaused = !RecordedPaused;
            }
        }
        if (input.newMatch)
        {
            NewMatchSeen = true;
            // Opens the count for the next match: Frame tallies a result only while this one says
            // Playing.
            CountedResult = MatchResult();
        }
        if (RecordedPaused)
        {
            // No tick input is recorded while paused, so a new match has to be written as a button
            // or it would be lost.
            if (input.newMatch && Recorder)
            {
                Recorder->RecordMatchButtons(PlayedTicks, true, false);
            }
            continue;
        }
        for (int robot = 0; robot < 2; robot++)
        {
            AddPlayerInput(*inputs[robot], robot, input);
        }
        if (Recorder)
        {
            Recorder->Record(PlayedTicks, input);
        }
        PlayedTicks++;
    }
}

void NetworkMatch::Frame(long long now, const TickInput& local)
{
    const int robot = LocalRobot();
    Pending.controls.held = local.robots[robot].held;
    // Presses add up until a tick takes them, so a key tapped and let go between two ticks still
    // counts; held is just the latest state.
    Pending.controls.pressed |= local.robots[robot].pressed;
    Pending.flags |= (local.newMatch ? newMatchFlag : 0) | (local.pause ? pauseFlag : 0);
    // Keys pressed before play begins are thrown away, so they do not act on the first tick.
    if (!Play.IsPlaying())
    {
        Pending = PlayerInput();
    }
    if (Play.Frame(now, Pending))
    {
        Pending.controls.pressed = 0;
        Pending.flags = 0;
    }
    if (PlayingSince < 0 && Play.IsPlaying())
    {
        PlayingSince = now;
    }
    const RollbackSession& session = Play.GetSession();
    Fresh.clear();
    for (const SessionEvent& event : session.Fresh())
    {
        Fresh.push_back(event.event);
    }
    Confirmed.clear();
    for (const SessionEvent& event : session.NewlyConfirmed())
    {
        Confirmed.push_back(event.event);
    }
    // Cleared before RecordConfirmed, which sets it again if a new match is among the ticks it
    // goes through.
    NewMatchSeen = false;
    RecordConfirmed(session.Confirmed());
    // Only what can no longer change is counted, so a correction never takes a win back.
    const long long confirmed = session.Confirmed();
    if (session.HasStateAt(confirmed))
    {
        const MatchResult& result = session.StateAt(confirmed).Result;
        if (result.outcome != MatchOutcome::Playing &&
            CountedResult.outcome == MatchOutcome::Playing)
        {
            CountResult(Tally, result);
            CountedResult = result;
        }
    }
}

void NetworkMatch::Quit(long long now)
{
    Play.Quit(now);
}

int NetworkMatch::Finish()
{
    const RollbackSession& session = Play.GetSession();
    // A refused match gets no recording and no digest, only the exit status.
    if (Play.GetEnding() != NetEnding::Refused)
    {
        const long long end = Play.GetEndTick();
        RecordConfirmed(end);
        if (Recorder)
        {
            Recorder->RecordEscape(PlayedTicks);
        }
        const MatchState& state =
            session.HasStateAt(end) ? session.StateAt(end) : session.StateAt(session.GetPresent());
        std::printf("%s\n",
                    SceneDigest(state.Robots.Get(0), state.Robots.Get(1), state.Bullets).c_str());
        if (Play.GetStrangers() > 0 || Play.GetDropped() > 0)
        {
            std::printf("network: %lld datagrams from strangers, %lld packets dropped\n",
                        Play.GetStrangers(), Play.GetDropped());
        }
        std::fflush(stdout);
    }
    return Play.ExitStatus();
}

std::vector<HudText> NetworkMatch::StatusLines(long long now) const
{
    std::vector<HudText> lines;
    // With a start at 2000 the line shows up to 6999; before play PlayingSince is -1 and the line
    // is left out.
    if (PlayingSince >= 0 && now - PlayingSince < whoYouAreMilliseconds)
    {
        const int robot = LocalRobot();
        lines.push_back(HudText{HudSlot::Status, {whoYouAre[robot]}});
    }
    if (!Play.GetStatus().empty())
    {
        lines.push_back(HudText{HudSlot::Status, {Play.GetStatus()}});
    }
    if (Play.GetPhase() == NetPhase::Waiting && !Hint.empty())
    {
        lines.push_back(HudText{HudSlot::Status, {Hint}});
    }
    if (Play.GetPhase() == NetPhase::Playing)
    {
        const std::string milliseconds = std::to_string(Play.RoundTripMilliseconds());
        lines.push_back(
            HudText{HudSlot::Status, {"round trip " + milliseconds + " ms", milliseconds + " ms"}});
        if (Play.IsPoor())
        {
            lines.push_back(HudText{HudSlot::Status, {"poor connection"}, true});
        }
    }
    return lines;
}
