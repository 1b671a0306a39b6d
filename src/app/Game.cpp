#include "app/Game.h"

#include "app/CommandLine.h"
#include "app/KeyboardFocus.h"
#include "app/LevelSetup.h"
#include "app/LocalAddresses.h"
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
static const long long focusCheckMilliseconds = 100;

// A paused game sleeps until an event comes; with a pad on, it looks at the pads this often, so
// that Start resumes.
static const long long padWakeMilliseconds = 100;
static const char* const padLabelSuffix = " - pad";

static const char* const soundOffNotice = "Sound off";
static const char* const soundOnNotice = "Sound on";
static const char* const noSoundDeviceNotice = "Sound on, but there is no sound device";
// Longer than a device takes to open on a busy machine, short enough that one that never answers
// holds the match back only for a moment.
static const long long soundWaitMilliseconds = 3000;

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

// A match of rounds says each round's result as it is decided; a match of one says only its
// defeats, as it always did.
static void PrintRoundLine(const MatchState& state, const MatchRules& rules)
{
    const RoundState& round = state.Round;
    if (rules.rounds == 1 || round.decidedAt != state.Tick - 1)
    {
        return;
    }
    if (round.result.outcome == MatchOutcome::Won)
    {
        std::printf("Round %d: Rover %d takes it, %d : %d\n", round.number, round.result.winner + 1,
                    round.wins[0], round.wins[1]);
    }
    else
    {
        std::printf("Round %d: drawn, %d : %d\n", round.number, round.wins[0], round.wins[1]);
    }
    std::fflush(stdout);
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
    Rules = commandLine.rules;
    Play.SetRules(Rules);
    // A recording keeps the controls themselves, so a replay reads no keys file, nor the pads.
    KeysPath = commandLine.keysPath != nullptr ? commandLine.keysPath : DefaultKeysFile();
    if (!replay)
    {
        Bindings.Read(KeysPath, commandLine.keysPath != nullptr);
        PadLayout layout;
        layout.Read(KeysPath);
        Pads.SetLayout(layout);
        if (commandLine.pads)
        {
            StartPads();
        }
    }
    if (commandLine.computer)
    {
        StartComputer(commandLine.computerLevel);
    }
    RefreshHelp();
    if (commandLine.menu)
    {
        SettingsPath = DefaultSettingsFile();
        ReadSettings(SettingsPath, Remembered);
        // Rules named on the command line hold for the run; a recording's header comes to name
        // the remembered ones when the first match the menu starts is played by them.
        if (IsDefaultRules(commandLine.rules))
        {
            Rules = Remembered.rules;
        }
        if (Remembered.fullScreen)
        {
            Shown.ToggleFullScreen();
        }
        RecordingError error = {};
        std::unique_ptr<Replay> demo(new Replay());
        if (!replay && demo->Load(Replay::DemoPath().c_str(), error))
        {
            replay = std::move(demo);
            Attract = true;
        }
    }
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
        Play.SetRules(Replayed->GetRules());
        const bool timedemo = commandLine.timedemoPath != nullptr;
        Playing = timedemo ? Mode::Timedemo : Mode::Replaying;
        Loop.SetUnpaced(timedemo);
        Display.SetNewMatchOffered(false);
    }
    if (commandLine.menu)
    {
        OpenMenu();
    }
}

void Game::StartComputer(ComputerLevel level)
{
    Computer.reset(new ComputerControls(*World, computerRobot, level));
    Keyboard.DriveOneRover(0);
    Pads.DriveOneRover(0);
    Display.SetRobotLabel(computerRobot,
                          std::string(Play.GetState().Robots.Get(computerRobot).GetName()) +
                              computerLabelSeparator + ComputerLevelName(level));
}

void Game::RefreshHelp()
{
    std::vector<std::string> help = Bindings.ControlsText();
    if (Pads.IsRunning())
    {
        const std::vector<std::string> padHelp = Pads.GetLayout().ControlsText();
        help.insert(help.end(), padHelp.begin(), padHelp.end());
    }
    if (Computer)
    {
        help.push_back(computerHelpLine);
    }
    Display.SetHelp(help);
}

void Game::OpenSound(const std::string& dataRoot, bool muted)
{
    // The demo behind the menu plays muted.
    SoundMuted = muted || Attract || !Remembered.sound;
    const bool quiet = SoundMuted;
    SoundOpeningStart = Loop.Now();
    SoundOpening = std::thread(
        [this, dataRoot, quiet]()
        {
            Sound.Open(dataRoot, quiet);
            SoundOpened = true;
        });
}

SoundSystem* Game::OpenedSound()
{
    if (SoundOpening.joinable())
    {
        if (!SoundOpened)
        {
            return nullptr;
        }
        SoundOpening.join();
        if (Sound.IsMuted() != SoundMuted)
        {
            Sound.SetMuted(SoundMuted);
        }
        Sound.SetPaused(SoundPaused);
    }
    return &Sound;
}

bool Game::WaitsForSound() const
{
    return SoundOpening.joinable() && !SoundOpened &&
           Loop.Now() - SoundOpeningStart < soundWaitMilliseconds;
}

void Game::SetSoundMuted(bool muted)
{
    SoundMuted = muted;
    SoundSystem* const sound = OpenedSound();
    if (sound != nullptr)
    {
        sound->SetMuted(muted);
    }
}

void Game::ApplySound()
{
    SetSoundMuted(Attract || !Remembered.sound);
}

void Game::PauseSound(bool paused)
{
    SoundPaused = paused;
    SoundSystem* const sound = OpenedSound();
    if (sound != nullptr)
    {
        sound->SetPaused(paused);
    }
}

void Game::ToggleSound()
{
    SetSoundMuted(!SoundMuted);
    const SoundSystem* const sound = OpenedSound();
    // Still opening: whether there is a device is not known yet.
    const char* const notice = SoundMuted                               ? soundOffNotice
                               : sound == nullptr || sound->HasDevice() ? soundOnNotice
                                                                        : noSoundDeviceNotice;
    Display.Notify(notice, Loop.Now());
}

// From the camera as the tick left it, each rover's engine where the step left it; nothing is
// heard before the sound has opened.
void Game::HearSound(const MatchEvents& events, const MatchState& state)
{
    SoundSystem* const sound = OpenedSound();
    if (sound == nullptr)
    {
        return;
    }
    sound->PlaceListener(Eye.Matrix(World->Field.GetPosition()));
    sound->FollowEngines(state.Robots.Get(0), state.Robots.Get(1));
    sound->Hear(events);
}

void Game::Hear()
{
    const MatchState& state = Play.GetState();
    PrintEventLines(Events, state);
    PrintRoundLine(state, Play.GetRules());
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
    // A replay is never recorded: it is a recording already.
    if (Recorder && Playing == Mode::Live)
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
        if (Attract)
        {
            RewindReplay();
        }
        else
        {
            HandOverToKeyboard();
        }
    }
}

// While time stands still only the match buttons act: a new match starts at once, and a second
// pause ends the first.
void Game::TakeMatchButtonsWhilePaused()
{
    TickInput input;
    Keyboard.TakeMatchButtons(input);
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

// Before the first frame, though it costs the start-up about 20 ms: what SDL keeps, allocated once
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
    // The controls given meanwhile wait for the first tick.
    if (WaitsForSound())
    {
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
    // However the pause ended, closing the help later must not start the match.
    if (!paused)
    {
        PausedByHelp = false;
    }
    Display.SetPaused(paused);
    PauseSound(paused);
    Loop.SetPaused(paused);
    glutIdleFunc(paused ? nullptr : IdleCallback);
    glutPostRedisplay();
    WakeForPadsWhilePaused();
}

void Game::Draw()
{
    if (!Classic)
    {
        Display.Prepare(Shown.Width(), Shown.Height());
        View.SetBrightness(Display.FieldBrightness());
    }
    if (Playing == Mode::Replaying && Replayed)
    {
        Display.SetStatus({ReplayStatusLine(TicksRun, Replayed->PlayedTicks())});
    }
    else if (Playing != Mode::Network)
    {
        Display.SetStatus({});
    }
    View.SetBulletMarks(!Classic);
    if (Classic)
    {
        View.Draw(*World, Play.GetState());
        return;
    }
    // Nothing of the field under the menu's panel, which goes over it.
    const ScreenBox field = Display.FieldBox(Shown.Width(), Shown.Height());
    glEnable(GL_SCISSOR_TEST);
    glScissor(field.x, field.y, field.width, field.height);
    View.Draw(*World, Play.GetState());
    glDisable(GL_SCISSOR_TEST);
    Display.Draw(Shown.Width(), Shown.Height(), Loop.Now());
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
    // Before the clear, so the background is as dark as the field drawn on it.
    if (!Classic)
    {
        View.SetBrightness(Display.FieldBrightness());
    }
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
        if (Replayed->EndsNow() && Attract)
        {
            RewindReplay();
        }
        else if (Replayed->EndsNow())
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
        const int status = Network->Finish();
        if (!ChosenInMenu || Quitting)
        {
            std::exit(status);
        }
        // Back at the front door, with the reason, to try again.
        const std::string why = Network->Status();
        EndPlaying();
        OpenMenu();
        FrontDoor.SetMessage(why);
        ShowMenu();
        Draw();
        return;
    }
    Display.SetStatus(Network->StatusLines(Loop.Now()));
    Draw();
}

// The window may lose the keyboard while a key is held; its release then goes to another window.
void Game::WatchKeyboardFocus()
{
    // Asking costs a round trip to the X server: a few times a second is soon enough.
    if (Loop.Now() < NextFocusCheck)
    {
        return;
    }
    NextFocusCheck = Loop.Now() + focusCheckMilliseconds;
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
// GLUT's modifiers, the event's own, count Caps Lock as Shift: only when they say either is on is
// the server asked which.
static int UnlockedCode(int code, bool shiftOrLock)
{
    if (!std::isalpha(code))
    {
        return code;
    }
    const bool shift = shiftOrLock && (std::isupper(code) != 0) != CapsLockIsOn();
    return UnlockedLetter(code, shift);
}

void Game::KeyDown(KeyKind kind, int code, bool shiftOrLock)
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
        down.code = UnlockedCode(code, shiftOrLock);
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
    if (kind == SpecialKey && code == GLUT_KEY_F10 && Playing != Mode::Timedemo)
    {
        if (FrontDoor.IsOpen())
        {
            CloseMenu();
        }
        else
        {
            OpenMenu();
        }
        return;
    }
    if (FrontDoor.IsOpen())
    {
        MenuChoice choice;
        if (FrontDoor.Press(key, choice))
        {
            ActOnMenu(choice);
        }
        if (FrontDoor.IsOpen())
        {
            ShowMenu();
        }
        glutPostRedisplay();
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
        // Reading the keys costs no match at one keyboard; the other side of a network match
        // plays on, and a replay is the viewer's to pause.
        if (Playing == Mode::Live && Display.IsHelpShown() && !Paused)
        {
            SetPaused(true);
            PausedByHelp = true;
        }
        else if (!Display.IsHelpShown() && PausedByHelp)
        {
            SetPaused(false);
        }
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
        Shown.ToggleFullScreen();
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
        Quitting = true;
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

// The match behind the menu waits for it at one keyboard; over the network it runs on.
void Game::OpenMenu()
{
    FrontDoor.Open(Remembered);
    if (Playing == Mode::Live && !Paused)
    {
        SetPaused(true);
        PausedByMenu = true;
    }
    ShowMenu();
    glutPostRedisplay();
}

void Game::CloseMenu()
{
    FrontDoor.Close();
    Display.HideMenu();
    if (PausedByMenu)
    {
        PausedByMenu = false;
        SetPaused(false);
    }
    if (Attract)
    {
        Attract = false;
        ApplySound();
    }
    glutPostRedisplay();
}

void Game::ShowMenu()
{
    FrontDoor.Show(Bindings, Remembered.sound, Remembered.fullScreen, Rules);
    Display.ShowMenu(FrontDoor.Title(), FrontDoor.Items(), FrontDoor.Selected(),
                     FrontDoor.GetMessage());
}

void Game::SaveSettings()
{
    if (!SettingsPath.empty())
    {
        WriteSettings(SettingsPath, Remembered);
    }
}

void Game::ActOnMenu(const MenuChoice& choice)
{
    switch (choice.kind)
    {
    case MenuChoice::Play:
        StartPlaying(choice);
        break;
    case MenuChoice::ToggleSound:
        Remembered.sound = !Remembered.sound;
        ApplySound();
        SaveSettings();
        break;
    case MenuChoice::ToggleFullScreen:
        Remembered.fullScreen = !Remembered.fullScreen;
        Shown.ToggleFullScreen();
        SaveSettings();
        break;
    case MenuChoice::Rebind:
        Bindings.Rebind(choice.row, choice.key);
        Bindings.Write(KeysPath);
        RefreshHelp();
        break;
    case MenuChoice::SetRules:
        // A recording names one set of rules: once it holds a tick played by them, they stay. Its
        // header names new ones only when a match by them starts, not for the one behind the menu.
        if (Recorder && !Recorder->Takes(choice.rules))
        {
            FrontDoor.SetMessage("the recording being made keeps its rules");
            break;
        }
        Rules = choice.rules;
        Remembered.rules = choice.rules;
        SaveSettings();
        break;
    case MenuChoice::Quit:
        std::exit(EXIT_SUCCESS);
    case MenuChoice::None:
        break;
    }
}

// Whatever was being played gives way: its sources go, and a fresh match starts.
void Game::EndPlaying()
{
    Network.reset();
    Replayed.reset();
    Computer.reset();
    Checkpoints.clear();
    Keyboard.DriveOneRover(-1);
    Keyboard.LetGo();
    Pads.DriveOneRover(-1);
    Pads.SetPauseOnLoss(true);
    Display.SetRobotLabel(computerRobot, std::string());
    Loop.SetUnpaced(false);
    Loop.SetStretch(0);
    ReplayPaused = false;
    Attract = false;
    PausedByMenu = false;
    if (Paused)
    {
        SetPaused(false);
    }
    // Nothing was recorded while a replay played, so a recording begins at the first tick.
    if (Playing == Mode::Replaying)
    {
        TicksRun = 0;
    }
    Playing = Mode::Live;
    Play.SetRules(Recorder && !Recorder->Restate(Rules) ? Recorder->GetRules() : Rules);
    Play.Restore(World->Start);
    StartNewMatch();
    Display.SetNewMatchOffered(true);
    Display.SetPaused(false);
}

static std::string Joinable(int port)
{
    return "others join at " + LocalAddresses() + " port " + std::to_string(port);
}

bool Game::StartNetwork(const MenuChoice& choice, std::string& error)
{
    // A recording the command line asked for follows the match to the network.
    // The other side is not asked for its rules, so both play by the first ones.
    if (Recorder && !Recorder->Restate(MatchRules()))
    {
        error = "the recording being made is of other rules than a network match's";
        return false;
    }
    Play.SetRules(MatchRules());
    Network.reset(new NetworkMatch(Play, *World, std::move(Recorder)));
    const bool started = choice.mode == PlayMode::Host
                             ? Network->Host(choice.port, error)
                             : Network->Join(choice.address.c_str(), choice.port, error);
    if (!started)
    {
        Network.reset();
        return false;
    }
    if (choice.mode == PlayMode::Host)
    {
        Network->SetHint(Joinable(choice.port));
    }
    PrintLines(Network->TakeLines());
    Keyboard.DriveOneRover(Network->LocalRobot());
    Pads.DriveOneRover(Network->LocalRobot());
    Pads.SetPauseOnLoss(false);
    Playing = Mode::Network;
    return true;
}

void Game::StartPlaying(const MenuChoice& choice)
{
    EndPlaying();
    std::string error;
    switch (choice.mode)
    {
    case PlayMode::TwoPlayers:
        break;
    case PlayMode::Computer:
        StartComputer(choice.level);
        Remembered.computerLevel = choice.level;
        break;
    case PlayMode::Demo:
    {
        RecordingError fault = {};
        std::unique_ptr<Replay> demo(new Replay());
        if (!demo->Load(Replay::DemoPath().c_str(), fault))
        {
            FrontDoor.SetMessage("the demo cannot be read: " + fault.fault);
            return;
        }
        Replayed = std::move(demo);
        Play.SetRules(Replayed->GetRules());
        // A replay counts its own ticks, which no recording could follow.
        Recorder.reset();
        TicksRun = 0;
        Playing = Mode::Replaying;
        Display.SetNewMatchOffered(false);
        break;
    }
    case PlayMode::Host:
    case PlayMode::Join:
        if (!StartNetwork(choice, error))
        {
            FrontDoor.SetMessage(error);
            return;
        }
        if (choice.mode == PlayMode::Host)
        {
            Remembered.hostPort = choice.port;
        }
        else
        {
            Remembered.joinAddress = choice.address;
        }
        break;
    }
    Remembered.mode = choice.mode;
    ChosenInMenu = true;
    SaveSettings();
    RefreshHelp();
    FrontDoor.Close();
    Display.HideMenu();
    ApplySound();
}

void Game::RewindReplay()
{
    Restore(World->Start, 0);
    Replayed->Rewind();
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
