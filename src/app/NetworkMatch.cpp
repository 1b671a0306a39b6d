#include "app/NetworkMatch.h"

#include "app/BuildInfo.h"
#include "app/Clock.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Game.h"
#include "app/KeyBindings.h"
#include "match/Level.h"
#include "match/Recording.h"
#include "match/SceneDigest.h"
#include "net/Connection.h"
#include "net/NetworkPlay.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <string>

static const int refusedExitStatus = 2;

// The keys the one-keyboard bindings give each command, so that a recording of a network match
// replays on one machine: by robot, in the order of RobotCommand.
static const int recordedKeys[2][5] = {
    {'w', 's', 'a', 'd', 'q'},
    {'o', 'l', 'k', ';', 'i'},
};
static const int escapeCode = 27;

static const int textLeft = 10;
static const int textTop = 24;
static const int textLineHeight = 22;
static void* const textFont = GLUT_BITMAP_HELVETICA_18;
static const float textColour[] = {0.1f, 0.1f, 0.1f};
static const float poorTextColour[] = {0.8f, 0.1f, 0.1f};

static const CommandLine* options = nullptr;
static NetworkPlay* play = nullptr;
static RecordingWriter writer;
static const char* recordPath = nullptr;
static long long recordedUpTo = 0;

// This side's input for its next tick, gathered from the keys until a tick takes it.
static PlayerInput local;
static TickInput queued;
static MatchEvents confirmedEvents;
static MatchEvents freshEvents;
static std::string roundTripText;

bool IsNetworkCommandLine(const CommandLine& commandLine)
{
    return commandLine.host || commandLine.joinAddress != nullptr;
}

void PrepareNetworkMatch(const CommandLine& commandLine)
{
    options = &commandLine;
    if (commandLine.recordPath == nullptr)
    {
        return;
    }
    recordPath = commandLine.recordPath;
    RecordingError error = {};
    if (!writer.Open(recordPath, error))
    {
        std::fprintf(stderr, "zarnok: %s: %s\n", recordPath, error.fault.c_str());
        std::exit(refusedExitStatus);
    }
}

static void Record(long long tick, KeyKind kind, int code, KeyAction action)
{
    if (writer.IsOpen() && !writer.Write(KeyEvent{tick, kind, code, action}))
    {
        std::perror((std::string("zarnok: ") + recordPath + ": recording stopped").c_str());
    }
}

// The ticks the match stepped, which is the clock a game at one keyboard records by: a paused
// game there counts no ticks, while the session's keep running.
static long long playedTicks = 0;
static bool recordedPaused = false;

// Each confirmed tick as a one-keyboard game would have seen it: the match keys first, then
// Rover 1's commands, then Rover 2's, the order the session applies them in. Each command is a
// press and a release in the same tick, which runs it once; a pause and its end fall on the same
// played tick, so a replay of the recording does not stop.
static void RecordConfirmed(long long upTo)
{
    const RollbackSession& session = play->GetSession();
    for (; recordedUpTo < upTo; recordedUpTo++)
    {
        const long long tick = recordedUpTo;
        const PlayerInput* inputs[2] = {&session.InputOf(0, tick), &session.InputOf(1, tick)};
        for (const PlayerInput* input : inputs)
        {
            if ((input->flags & newMatchFlag) != 0)
            {
                Record(playedTicks, SpecialKey, GLUT_KEY_F2, KeyPress);
                game->GetHud().Start(game->GetLevel().Start);
            }
        }
        for (const PlayerInput* input : inputs)
        {
            if ((input->flags & pauseFlag) != 0)
            {
                Record(playedTicks, SpecialKey, GLUT_KEY_F3, KeyPress);
                recordedPaused = !recordedPaused;
            }
        }
        if (recordedPaused)
        {
            continue;
        }
        for (int robot = 0; robot < 2; robot++)
        {
            for (int i = 0; i < inputs[robot]->count; i++)
            {
                const int command = static_cast<int>(inputs[robot]->commands[i]);
                Record(playedTicks, OrdinaryKey, recordedKeys[robot][command], KeyPress);
                Record(playedTicks, OrdinaryKey, recordedKeys[robot][command], KeyRelease);
            }
        }
        playedTicks++;
    }
}

static void PrintLines()
{
    for (const std::string& line : play->TakeLines())
    {
        std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
}

static void PrintConfirmedEvents()
{
    const RollbackSession& session = play->GetSession();
    confirmedEvents.clear();
    for (const SessionEvent& event : session.NewlyConfirmed())
    {
        confirmedEvents.push_back(event.event);
    }
    const MatchState& present = session.StateAt(session.GetPresent());
    PrintEventLines(confirmedEvents, present);
    // Only what can no longer change reaches the display, so a banner never shows for a defeat
    // a correction takes back.
    game->GetHud().Hear(confirmedEvents, present);
    game->GetHud().SetPaused(session.IsPaused());
}

// The sound cannot wait for confirmation: it plays what is fresh, the present tick's events and
// those a correction brought, each once. What a correction takes back has been heard already.
static void HearFreshEvents()
{
    const RollbackSession& session = play->GetSession();
    freshEvents.clear();
    for (const SessionEvent& event : session.Fresh())
    {
        freshEvents.push_back(event.event);
    }
    game->PauseSound(session.IsPaused());
    game->HearSound(freshEvents, session.StateAt(session.GetPresent()));
}

// As the game's own ESC ends it, after the last line: the recording closed with ESC at the
// last confirmed tick, and the digest of the state there, which a timedemo of it prints too.
static void EndNetworkMatch()
{
    PrintLines();
    const RollbackSession& session = play->GetSession();
    const int status = play->ExitStatus();
    if (play->GetEnding() != NetEnding::Refused)
    {
        const long long end = play->GetEndTick();
        RecordConfirmed(end);
        Record(playedTicks, OrdinaryKey, escapeCode, KeyPress);
        const MatchState& state =
            session.HasStateAt(end) ? session.StateAt(end) : session.StateAt(session.GetPresent());
        std::printf("%s\n",
                    SceneDigest(state.Robots.Get(0), state.Robots.Get(1), state.Bullets).c_str());
        if (play->GetStrangers() > 0 || play->GetDropped() > 0)
        {
            std::printf("network: %lld datagrams from strangers, %lld packets dropped\n",
                        play->GetStrangers(), play->GetDropped());
        }
        std::fflush(stdout);
    }
    std::exit(status);
}

static void TakeLocalCommands()
{
    game->TakeQueued(queued);
    if (!play->IsPlaying())
    {
        local = PlayerInput();
        return;
    }
    // Either set of keys drives this side's own rover.
    for (const CommandInput& command : queued.commands)
    {
        AddCommand(local, command.command);
    }
}

static void DrawTextLine(int line, const std::string& text, const float* colour)
{
    glColor3fv(colour);
    glRasterPos2i(textLeft, textTop + line * textLineHeight);
    glutBitmapString(textFont, reinterpret_cast<const unsigned char*>(text.c_str()));
}

// Over the picture, in window pixels from the top left.
static void DrawNetworkText()
{
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    int line = 0;
    if (!play->GetStatus().empty())
    {
        DrawTextLine(line++, play->GetStatus(), textColour);
    }
    if (play->GetPhase() == NetPhase::Playing)
    {
        roundTripText = "round trip " + std::to_string(play->RoundTripMilliseconds()) + " ms";
        DrawTextLine(line++, roundTripText, textColour);
        if (play->IsPoor())
        {
            DrawTextLine(line++, "poor connection", poorTextColour);
        }
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

static void NetworkFrame()
{
    TakeLocalCommands();
    if (play->Frame(gameClock.Now(), local))
    {
        local = PlayerInput();
    }
    PrintLines();
    HearFreshEvents();
    PrintConfirmedEvents();
    RecordConfirmed(play->GetSession().Confirmed());
    tickStretch = play->TickStretchMilliseconds();
    if (play->GetPhase() == NetPhase::Over)
    {
        EndNetworkMatch();
    }
    game->Draw();
    DrawNetworkText();
}

// ESC ends both sides; F2 and F3 go to both with this side's next tick; the camera and the other
// function keys are this screen's own; the rovers' keys queue commands for this side's rover.
static void NetworkKey(KeyKind kind, int code, KeyAction action)
{
    if (action == KeyRelease)
    {
        if (kind == OrdinaryKey)
        {
            ActOnKey(kind, code, action);
        }
        return;
    }
    if (IsEscapeKey(kind, code))
    {
        play->Quit(gameClock.Now());
        if (play->GetPhase() == NetPhase::Over)
        {
            EndNetworkMatch();
        }
        return;
    }
    if (kind == SpecialKey && code == GLUT_KEY_F2)
    {
        local.flags |= newMatchFlag;
        return;
    }
    if (kind == SpecialKey && code == GLUT_KEY_F3)
    {
        local.flags ^= pauseFlag;
        return;
    }
    if (kind == SpecialKey || IsCameraKey(kind, code))
    {
        ActOnKey(kind, code, action);
        return;
    }
    ActOnMatchKey(kind, code, action);
}

static std::string JoinHostName()
{
    std::string hostName;
    int port = 0;
    ParseHostAndPort(options->joinAddress, hostName, port);
    return hostName;
}

void StartNetworkMatch()
{
    play = new NetworkPlay(game->GetMatch(), game->GetLevel(), gameVersion);
    std::string error;
    const bool started = options->host ? play->Host(options->port, error)
                                       : play->Join(JoinHostName().c_str(), options->port, error);
    if (!started)
    {
        std::fprintf(stderr, "zarnok: %s\n", error.c_str());
        std::exit(refusedExitStatus);
    }
    PrintLines();
    keyHandler = NetworkKey;
    frameStep = NetworkFrame;
}

bool InNetworkMatch()
{
    return play != nullptr;
}

const char* NetworkStatusText()
{
    return play == nullptr ? "" : play->GetStatus().c_str();
}

int NetworkRoundTripMilliseconds()
{
    return play == nullptr ? 0 : play->RoundTripMilliseconds();
}

bool NetworkLinkIsPoor()
{
    return play != nullptr && play->IsPoor();
}

const RollbackSession* NetworkSession()
{
    return play == nullptr ? nullptr : &play->GetSession();
}
