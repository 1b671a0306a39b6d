#include "app/Game.h"

#include "app/CommandLine.h"
#include "app/KeyboardFocus.h"
#include "app/LevelSetup.h"
#include "app/MatchRecorder.h"
#include "app/NetworkMatch.h"
#include "app/Window.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/SceneDigest.h"
#include "match/Tick.h"

#include <GL/freeglut.h>
#include <cctype>
#include <cstdio>
#include <cstdlib>

static const int escapeKey = 27;
static const int escapeExitStatus = 1;
static const int refusedExitStatus = 2;
static const int timedemoExitStatus = 0;

static const int computerRobot = 1;
// The display's bitmap font has no dash longer than this one.
static const char* const computerLabelSeparator = " - computer, ";
static const char* const computerHelpLine =
    "Rover 2 is the computer's: either set of keys drives Rover 1.";

// A jump in a replay is 5 seconds of ticks; a state is kept about every second, so a jump steps
// at most a second's ticks past the nearest one.
static const long long seekTicks = 5 * ticksPerSecond;
static const long long checkpointTicks = ticksPerSecond;
static const int replayPauseKey = ' ';

// A paused game sleeps until an event comes; with a pad on, it looks at the pads this often, so
// that Start resumes.
static const long long padWakeMilliseconds = 100;
static const char* const padLabelSuffix = " - pad";

static const char* const soundOffNotice = "Sound off";
static const char* const soundOnNotice = "Sound on";
static const char* const noSoundDeviceNotice = "Sound on, but there is no sound device";

static const LevelModels& LoadedModels(LevelModels& models)
{
    LoadLevelModels(models);
    return models;
}

// Every hit at or below zero is a defeat again, and the console says so each time.
void PrintEventLines(const MatchEvents& events, const MatchState& state)
{
    for (const MatchEvent& event : events)
    {
        if (event.kind == EventKind::Defeat)
        {
            std::printf("%s Defeated!\n", state.Robots.Get(event.robot).GetName());
            std::fflush(stdout);
        }
    }
}

static void PrintLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
    {
        std::printf("%s\n", line.c_str());
    }
    std::fflush(stdout);
}

Game::Game(const Clock& clock)
    : Loop(clock), World(BuildLevel()), Play(*World), View(LoadedModels(Models))
{
    Display.Start(Play.GetState());
    Display.SetHelp(Bindings.ControlsText());
}

Game::~Game()
{
    if (SoundOpening.joinable())
    {
        SoundOpening.join();
    }
}

void Game::Begin(const CommandLine& commandLine, std::unique_ptr<Replay> replay,
                 std::unique_ptr<MatchRecorder> recorder)
{
    Classic = commandLine.classic;
    // A recording keeps the controls themselves, so a replay reads no keys file, nor the pads.
    if (!replay)
    {
        const std::string keysPath =
            commandLine.keysPath != nullptr ? commandLine.keysPath : DefaultKeysFile();
        Bindings.Read(keysPath, commandLine.keysPath != nullptr);
        PadLayout layout;
        layout.Read(keysPath);
        Pads.SetLayout(layout);
        if (commandLine.pads)
        {
            StartPads();
        }
    }
    std::vector<std::string> help = Bindings.ControlsText();
    if (Pads.IsRunning())
    {
        const std::vector<std::string> padHelp = Pads.GetLayout().ControlsText();
        help.insert(help.end(), padHelp.begin(), padHelp.end());
    }
    if (commandLine.computer)
    {
        Computer.reset(new ComputerControls(*World, computerRobot, commandLine.computerLevel));
        Keyboard.DriveOneRover(0);
        Pads.DriveOneRover(0);
        help.push_back(computerHelpLine);
        Display.SetRobotLabel(computerRobot,
                              std::string(Play.GetState().Robots.Get(computerRobot).GetName()) +
                                  computerLabelSeparator +
                                  ComputerLevelName(commandLine.computerLevel));
    }
    Display.SetHelp(help);
    if (commandLine.host || commandLine.joinAddress != nullptr)
    {
        Network.reset(new NetworkMatch(Play, *World, std::move(recorder)));
        std::string error;
        const bool started = commandLine.host
                                 ? Network->Host(commandLine.port, error)
                                 : Network->Join(commandLine.joinAddress, commandLine.port, error);
        if (!started)
        {
            std::fprintf(stderr, "zarnok: %s\n", error.c_str());
            std::exit(refusedExitStatus);
        }
        PrintLines(Network->TakeLines());
        // Either set of keys, and any pad, drives this side's own rover.
        Keyboard.DriveOneRover(Network->LocalRobot());
        Pads.DriveOneRover(Network->LocalRobot());
        Pads.SetPauseOnLoss(false);
        Playing = Mode::Network;
        return;
    }
    Recorder = std::move(recorder);
    if (replay)
    {
        Replayed = std::move(replay);
        const bool timedemo = commandLine.timedemoPath != nullptr;
        Playing = timedemo ? Mode::Timedemo : Mode::Replaying;
        Loop.SetUnpaced(timedemo);
        Display.SetNewMatchOffered(false);
    }
}

void Game::OpenSound(const std::string& dataRoot, bool muted)
{
    SoundOpening = std::thread([this, dataRoot, muted]() { Sound.Open(dataRoot, muted); });
}

SoundSystem& Game::OpenedSound()
{
    if (SoundOpening.joinable())
    {
        SoundOpening.join();
    }
    return Sound;
}

void Game::PauseSound(bool paused)
{
    OpenedSound().SetPaused(paused);
}

void Game::ToggleSound()
{
    OpenedSound().SetMuted(!Sound.IsMuted());
    const char* const notice = Sound.IsMuted()     ? soundOffNotice
                               : Sound.HasDevice() ? soundOnNotice
                                                   : noSoundDeviceNotice;
    Display.Notify(notice, Loop.Now());
}

// From the camera as the tick left it, each rover's engine where the step left it.
void Game::HearSound(const MatchEvents& events, const MatchState& state)
{
    OpenedSound().PlaceListener(Eye.Matrix(World->Field.GetPosition()));
    Sound.FollowEngines(state.Robots.Get(0), state.Robots.Get(1));
    Sound.Hear(events);
}

void Game::Hear()
{
    const MatchState& state = Play.GetState();
    PrintEventLines(Events, state);
    Display.Hear(Events, state);
    HearSound(Events, state);
}

void Game::CountResult()
{
    const MatchResult& result = Play.GetResult();
    if (result.outcome != MatchOutcome::Playing && CountedResult.outcome == MatchOutcome::Playing)
    {
        ::CountResult(Tally, result);
        Display.SetTally(Tally);
    }
    CountedResult = result;
}

void Game::StartNewMatch()
{
    Display.Start(Play.GetState());
    CountedResult = MatchResult();
}

// The live sources first: a pause they press stops the tick before the computer thinks or a
// replay moves on.
void Game::Advance(bool heard)
{
    TickInput input;
    const MatchState& state = Play.GetState();
    if (Playing == Mode::Replaying || Playing == Mode::Timedemo)
    {
        Replayed->Give(state, input);
        // A replay's pauses are the viewer's, with Space.
        input.pause = false;
    }
    else
    {
        Keyboard.Give(state, input);
        Pads.Give(state, input);
        ShowPadChanges();
    }
    if (input.pause)
    {
        if (Recorder)
        {
            Recorder->RecordMatchButtons(TicksRun, input.newMatch, true);
        }
        if (input.newMatch)
        {
            Play.Restart();
            StartNewMatch();
        }
        SetPaused(true);
        return;
    }
    if (Computer)
    {
        input.robots[computerRobot] = RobotControls();
        Computer->Give(state, input);
    }
    if (Recorder)
    {
        Recorder->Record(TicksRun, input);
    }
    Play.Step(input, Events);
    TicksRun++;
    if (input.newMatch)
    {
        StartNewMatch();
    }
    if (heard)
    {
        CameraMoves.Tick(Eye);
        CountResult();
        Hear();
    }
    if (Playing == Mode::Replaying && Replayed->IsOver())
    {
        HandOverToKeyboard();
    }
}

// While time stands still only the match buttons act: a new match starts at once, and a second
// pause ends the first.
void Game::TakeMatchButtonsWhilePaused()
{
    TickInput input;
    Keyboard.Give(Play.GetState(), input);
    Pads.GiveWhilePaused(Play.GetState(), input);
    ShowPadChanges();
    WakeForPadsWhilePaused();
    if (Recorder && (input.newMatch || input.pause))
    {
        Recorder->RecordMatchButtons(TicksRun, input.newMatch, input.pause);
    }
    if (input.newMatch)
    {
        Play.Restart();
        StartNewMatch();
    }
    if (input.pause)
    {
        SetPaused(false);
    }
}

// Before the first frame, though it costs the start-up about 3 ms: what SDL keeps, allocated once
// the frames have begun, would stay on top of the heap, and the memory the frames free below it
// could never go back.
void Game::StartPads()
{
    std::string problem;
    if (!Pads.Start(DefaultPadMappingsFile(), problem))
    {
        std::printf("No game pads: %s\n", problem.c_str());
        std::fflush(stdout);
    }
}

// Which rover is on which pad, on the console, the display and the rover's label.
void Game::ShowPadChanges()
{
    for (const PadSource::Change& change : Pads.TakeChanges())
    {
        const std::string rover = Play.GetState().Robots.Get(change.rover).GetName();
        const std::string line = change.connected ? rover + " is on the pad " + change.padName
                                                  : rover + "'s pad was disconnected";
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        Display.Notify(line, Loop.Now());
        Display.SetRobotLabel(change.rover,
                              Pads.HasPad(change.rover) ? rover + padLabelSuffix : rover);
    }
}

static void WakeForPads(int)
{
    glutPostRedisplay();
}

// A pad's Start cannot wake a paused game as a key does: once a pad has been on, the game looks at
// the pads now and then, for a pad plugged back in too. Whatever else draws meanwhile, no more
// than one wake is armed in half a period, so the wakes never multiply.
void Game::WakeForPadsWhilePaused()
{
    if (!Paused || !Pads.HadAPad() || Loop.Now() < NextPadWake)
    {
        return;
    }
    // The wake may come a little early by the game's clock; half the period still tells a second
    // wake from the one waiting.
    NextPadWake = Loop.Now() + padWakeMilliseconds / 2;
    glutTimerFunc(static_cast<unsigned>(padWakeMilliseconds), WakeForPads, 0);
}

void Game::Step()
{
    if (Paused)
    {
        TakeMatchButtonsWhilePaused();
        return;
    }
    Advance(true);
}

void Game::StepQuietly()
{
    Advance(false);
}

void Game::Restore(const MatchState& state, long long ticksRun)
{
    Play.Restore(state);
    TicksRun = ticksRun;
    CountedResult = state.Result;
    Display.Restore(state);
}

void Game::SetPaused(bool paused)
{
    Paused = paused;
    Display.SetPaused(paused);
    OpenedSound().SetPaused(paused);
    Loop.SetPaused(paused);
    glutIdleFunc(paused ? nullptr : IdleCallback);
    glutPostRedisplay();
    WakeForPadsWhilePaused();
}

void Game::Draw()
{
    if (!Classic)
    {
        Display.Prepare(ShownWidth(), ShownHeight());
    }
    View.Draw(*World, Play.GetState());
    if (!Classic)
    {
        Display.Draw(ShownWidth(), ShownHeight(), Loop.Now());
    }
}

void Game::Idle()
{
    if (Loop.FrameDue())
    {
        RenderFrame();
    }
    Loop.AwaitTick();
}

void Game::RenderFrame()
{
    ::RenderFrame(Eye, [this]() { Frame(); });
    if (!Loop.IsPaused())
    {
        glutPostRedisplay();
    }
    Loop.FrameDrawn();
}

void Game::Frame()
{
    switch (Playing)
    {
    case Mode::Network:
        WatchKeyboardFocus();
        NetworkFrame();
        return;
    case Mode::Timedemo:
        if (Loop.GetFramesDrawn() == 0)
        {
            TimedemoStart = std::chrono::steady_clock::now();
        }
        if (TicksRun >= Replayed->PlayedTicks())
        {
            FinishTimedemo();
        }
        break;
    case Mode::Replaying:
        if (ReplayPaused)
        {
            Draw();
            return;
        }
        KeepCheckpoint();
        if (Replayed->EndsNow())
        {
            std::exit(escapeExitStatus);
        }
        break;
    case Mode::Live:
        WatchKeyboardFocus();
        break;
    }
    Step();
    Draw();
}

void Game::NetworkFrame()
{
    TickInput local;
    Keyboard.Give(Play.GetState(), local);
    Pads.Give(Play.GetState(), local);
    ShowPadChanges();
    Network->Frame(Loop.Now(), local);
    PrintLines(Network->TakeLines());
    const MatchState& present = Network->Present();
    // The sound cannot wait for confirmation: it plays what is fresh. What must never be wrong,
    // the console's lines and a defeat banner, reads only the confirmed.
    PauseSound(Network->IsPaused());
    HearSound(Network->FreshEvents(), present);
    if (Network->NewMatchConfirmed())
    {
        Display.Start(World->Start);
    }
    PrintEventLines(Network->ConfirmedEvents(), present);
    Display.Hear(Network->ConfirmedEvents(), present);
    Display.SetPaused(Network->IsPaused());
    Display.SetTally(Network->GetTally());
    CameraMoves.Tick(Eye);
    Loop.SetStretch(Network->StretchMilliseconds());
    if (Network->IsOver())
    {
        PrintLines(Network->TakeLines());
        std::exit(Network->Finish());
    }
    Draw();
    Network->DrawStatus(ShownWidth(), ShownHeight());
}

// The window may lose the keyboard while a key is held; its release then goes to another window.
void Game::WatchKeyboardFocus()
{
    const bool hasKeyboard = WindowHasKeyboard();
    if (HadKeyboard && !hasKeyboard)
    {
        Keyboard.LetGo();
        CameraMoves.LetGo();
        for (DownKey& key : OrdinaryDown)
        {
            key.down = false;
        }
        for (bool& down : SpecialDown)
        {
            down = false;
        }
    }
    HadKeyboard = hasKeyboard;
}

// A letter comes with the case Shift and Caps Lock gave it together; the case Shift alone gives
// is what the bindings mean, so Caps Lock changes nothing.
static int UnlockedCode(int code)
{
    if (!std::isalpha(code))
    {
        return code;
    }
    const bool shift = (std::isupper(code) != 0) != CapsLockIsOn();
    return UnlockedLetter(code, shift);
}

void Game::KeyDown(KeyKind kind, int code)
{
    if (kind == OrdinaryKey)
    {
        code &= 0xff;
        DownKey& down = OrdinaryDown[UnlockedLetter(code, false)];
        if (down.down)
        {
            return;
        }
        down.down = true;
        down.code = UnlockedCode(code);
        code = down.code;
    }
    else if (code >= 0 && code < 256)
    {
        if (SpecialDown[code])
        {
            return;
        }
        SpecialDown[code] = true;
    }
    const Key key = {kind, code};
    if (kind == OrdinaryKey && code == escapeKey)
    {
        Escape();
        return;
    }
    switch (Playing)
    {
    case Mode::Timedemo:
        // A timedemo is a measurement: only ESC may stop it early.
        return;
    case Mode::Replaying:
        ViewerKey(key);
        return;
    case Mode::Live:
    case Mode::Network:
        PlayerKey(key);
        return;
    }
}

void Game::KeyUp(KeyKind kind, int code)
{
    Key key = {kind, code};
    if (kind == OrdinaryKey)
    {
        DownKey& down = OrdinaryDown[UnlockedLetter(code & 0xff, false)];
        if (!down.down)
        {
            return;
        }
        down.down = false;
        key.code = down.code;
    }
    else if (code >= 0 && code < 256)
    {
        SpecialDown[code] = false;
    }
    const int row = Bindings.RowOf(key);
    Keyboard.Release(row);
    CameraMoves.Release(row);
}

void Game::PlayerKey(const Key& key)
{
    const int row = Bindings.RowOf(key);
    if (IsRoverRow(row))
    {
        Keyboard.Press(row);
    }
    else if (IsCameraRow(row))
    {
        CameraMoves.Press(row, Eye);
        glutPostRedisplay();
    }
    else if (key.kind == SpecialKey)
    {
        FunctionKey(key.code);
    }
}

void Game::FunctionKey(int code)
{
    switch (code)
    {
    case GLUT_KEY_F1:
        Display.ToggleHelp();
        break;
    case GLUT_KEY_F2:
        Keyboard.PressNewMatch();
        break;
    case GLUT_KEY_F3:
        Keyboard.PressPause();
        break;
    case GLUT_KEY_F4:
        ToggleSound();
        break;
    case GLUT_KEY_F5:
        Eye.Reset();
        break;
    case GLUT_KEY_F11:
        ToggleFullScreen();
        break;
    default:
        break;
    }
    // A paused game draws only when asked, and takes its match buttons then.
    glutPostRedisplay();
}

void Game::Escape()
{
    if (Playing == Mode::Network)
    {
        Network->Quit(Loop.Now());
        if (Network->IsOver())
        {
            PrintLines(Network->TakeLines());
            std::exit(Network->Finish());
        }
        return;
    }
    // Written down before the game ends, so a replay ends where the game did.
    if (Recorder)
    {
        Recorder->RecordEscape(TicksRun);
    }
    std::exit(escapeExitStatus);
}

// While a recording plays, the viewer may look around, pause and jump; every other key could only
// make the match differ from the recording.
void Game::ViewerKey(const Key& key)
{
    const int row = Bindings.RowOf(key);
    // The viewer's camera keys move it once a press; holding them is for the players.
    if (IsCameraRow(row))
    {
        CameraMoves.Press(row, Eye);
        CameraMoves.Release(row);
        glutPostRedisplay();
        return;
    }
    if (key.kind == OrdinaryKey)
    {
        if (key.code == replayPauseKey)
        {
            SetReplayPaused(!ReplayPaused);
        }
        return;
    }
    switch (key.code)
    {
    case GLUT_KEY_F1:
    case GLUT_KEY_F4:
    case GLUT_KEY_F5:
    case GLUT_KEY_F11:
        FunctionKey(key.code);
        break;
    case GLUT_KEY_LEFT:
        SeekTo(TicksRun - seekTicks);
        break;
    case GLUT_KEY_RIGHT:
        SeekTo(TicksRun + seekTicks);
        break;
    case GLUT_KEY_HOME:
        SeekTo(0);
        break;
    default:
        break;
    }
}

void Game::SetReplayPaused(bool paused)
{
    ReplayPaused = paused;
    Display.SetPaused(paused || Paused);
    PauseSound(paused || Paused);
    Loop.SetPaused(paused || Paused);
    glutIdleFunc(paused || Paused ? nullptr : IdleCallback);
    glutPostRedisplay();
}

void Game::KeepCheckpoint()
{
    if (TicksRun % checkpointTicks != 0 ||
        (!Checkpoints.empty() && Checkpoints.back().ticksRun >= TicksRun))
    {
        return;
    }
    Checkpoint checkpoint = {TicksRun, Replayed->Save(), Play.GetState(), nullptr};
    if (Computer)
    {
        checkpoint.computer.reset(new ComputerControls(*Computer));
    }
    Checkpoints.push_back(std::move(checkpoint));
}

void Game::SeekTo(long long target)
{
    if (target < 0)
    {
        target = 0;
    }
    // Never past the last recorded event, so an ESC at the end runs only when played.
    if (target > Replayed->LastTick())
    {
        target = Replayed->LastTick();
    }
    if (target < TicksRun && !Checkpoints.empty())
    {
        std::size_t found = 0;
        for (std::size_t i = 0; i < Checkpoints.size(); i++)
        {
            if (Checkpoints[i].ticksRun <= target)
            {
                found = i;
            }
        }
        const Checkpoint& from = Checkpoints[found];
        Restore(from.state, from.ticksRun);
        Replayed->Restore(from.replay);
        if (from.computer)
        {
            *Computer = *from.computer;
        }
    }
    // Stepping through ticks already seen: the camera stays the viewer's, and nothing is printed
    // again.
    while (TicksRun < target && Playing == Mode::Replaying)
    {
        KeepCheckpoint();
        StepQuietly();
    }
    Display.Restore(Play.GetState());
    glutPostRedisplay();
}

// Past the last recorded event the match is the players' again.
void Game::HandOverToKeyboard()
{
    Playing = Mode::Live;
    Display.SetNewMatchOffered(true);
}

void Game::FinishTimedemo()
{
    const std::chrono::steady_clock::duration elapsed =
        std::chrono::steady_clock::now() - TimedemoStart;
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const long long frames = Loop.GetFramesDrawn();
    const double rate = seconds > 0.0 ? frames / seconds : 0.0;
    std::printf("timedemo: %lld frames in %.3f s, %.1f frames/s\n", frames, seconds, rate);
    const MatchState& state = Play.GetState();
    std::printf("%s\n",
                SceneDigest(state.Robots.Get(0), state.Robots.Get(1), state.Bullets).c_str());
    std::fflush(stdout);
    std::exit(timedemoExitStatus);
}
