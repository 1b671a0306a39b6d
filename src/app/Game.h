#pragma once

#include "ai/ComputerControls.h"
#include "app/Camera.h"
#include "app/CameraKeys.h"
#include "app/Clock.h"
#include "app/FrameLoop.h"
#include "app/KeyBindings.h"
#include "app/KeyboardSource.h"
#include "app/Menu.h"
#include "app/PadSource.h"
#include "app/Replay.h"
#include "app/Settings.h"
#include "app/Window.h"
#include "display/ArenaView.h"
#include "display/Hud.h"
#include "display/LevelModels.h"
#include "match/Match.h"
#include "match/MatchTally.h"
#include "sound/SoundSystem.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct CommandLine;
struct Level;
class MatchRecorder;
class NetworkMatch;

// The program's one owner: the level, the match played on it, every source of its controls (the
// keyboard, a replay, the computer, the other game over the network), the recorder, the camera,
// the frame loop, the display and the sound. The GLUT callbacks reach it through one pointer.
// Each tick the sources hand it their controls, the match steps, and everything that shows the
// match reads the state and the events it gave back.
class Game
{
public:
    // A two-player match at one keyboard, on the default keys. Reads every model; a missing one
    // ends the program (see LoadLevelModels).
    explicit Game(const Clock& clock = realClock);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // What the command line asked for besides a match at one keyboard; the replay and the
    // recorder were opened before the window, so a bad file never showed one. A network match
    // that cannot start ends the program with status 2.
    void Begin(const CommandLine& commandLine, std::unique_ptr<Replay> replay,
               std::unique_ptr<MatchRecorder> recorder);
    // Opens the sound device and the sounds in dataRoot's data folder; without it the game plays
    // silent. A timedemo never calls it. The opening runs on a thread of its own while the window
    // opens and the first frame is drawn: finding a device takes about as long, and the sound
    // libraries it loads may change the floating-point state of the thread that loads them, which
    // would change a few pixels of every frame drawn after it. No frame waits for it: the window
    // draws and answers keys meanwhile, while the match waits to start until it can be heard (so
    // that a replay sounds the same each time), but for a few seconds at most; after those it plays
    // on unheard until the opening has ended.
    void OpenSound(const std::string& dataRoot, bool muted);

    // GLUT's callbacks. An ordinary key's code is its 8 bits; the X server's repeats are passed
    // over, and the game keeps its own. shiftOrLock: whether the key's event had Shift or Caps
    // Lock on, as GLUT's modifiers tell (when it may have, the server is asked which).
    void KeyDown(KeyKind kind, int code, bool shiftOrLock = true);
    void KeyUp(KeyKind kind, int code);
    void Idle();
    void Reshape(int width, int height) { Shown.Reshape(width, height); }
    // What GLUT is to call while frames are due; a paused game takes it away and sleeps.
    void SetIdleCallback(void (*idle)()) { IdleCallback = idle; }

    // One tick at one keyboard or of a replay: every source's controls, then the match's step;
    // the console, the display and the sound hear its events. A paused game does not step, nor one
    // whose sound is still opening (see OpenSound).
    void Step();
    // A tick that was stepped before and is stepped again, as a replay's jump does: nothing hears
    // it a second time, and the camera stays the viewer's.
    void StepQuietly();
    // Puts a saved match back, with the count of ticks run it was saved at.
    void Restore(const MatchState& state, long long ticksRun);
    void SetPaused(bool paused);
    bool IsPaused() const { return Paused; }

    // The match as it stands, with the camera already on the model-view matrix; then, unless the
    // plain picture was asked for, the display over it.
    void Draw();
    void SetClassic(bool classic) { Classic = classic; }

    Match& GetMatch() { return Play; }
    const Match& GetMatch() const { return Play; }
    const Level& GetLevel() const { return *World; }
    ArenaView& GetView() { return View; }
    Hud& GetHud() { return Display; }
    const SoundSystem& GetSound() const { return Sound; }
    Camera& GetCamera() { return Eye; }
    FrameLoop& GetFrameLoop() { return Loop; }
    const KeyBindings& GetBindings() const { return Bindings; }
    KeyboardSource& GetKeyboard() { return Keyboard; }
    const MatchTally& GetTally() const { return Tally; }
    // Every tick stepped since the program started, whatever match it belonged to: the clock
    // recordings are written by.
    long long GetTicksRun() const { return TicksRun; }
    const MatchEvents& GetEvents() const { return Events; }

private:
    enum class Mode
    {
        Live,
        Replaying,
        Timedemo,
        Network
    };

    // The match as it stood before a tick of a replay, kept about every second for the jumps.
    struct Checkpoint
    {
        long long ticksRun;
        Replay::Position replay;
        MatchState state;
        std::unique_ptr<ComputerControls> computer;
    };

    void RenderFrame();
    void Frame();
    void NetworkFrame();
    // The tick itself, whoever hears it: the sources' controls, then the step.
    void Advance(bool heard);
    void GatherControls(TickInput& input);
    void TakeMatchButtonsWhilePaused();
    void StartPads();
    void ShowPadChanges();
    void WakeForPadsWhilePaused();
    void StartNewMatch();
    void Hear();
    void HearSound(const MatchEvents& events, const MatchState& state);
    void CountResult();

    void PlayerKey(const Key& key);
    void ViewerKey(const Key& key);
    void FunctionKey(int code);
    void Escape();
    void WatchKeyboardFocus();
    void ToggleSound();
    void PauseSound(bool paused);
    // Null while the opening runs, so that no frame waits for it (a slow device, or a sound file
    // that cannot be read at once); every use of Sound comes after this. Once the opening has
    // ended, the pause and the switch asked for meanwhile are applied.
    SoundSystem* OpenedSound();
    bool WaitsForSound() const;
    void SetSoundMuted(bool muted);

    // The front door.
    void OpenMenu();
    void CloseMenu();
    void ShowMenu();
    void ActOnMenu(const MenuChoice& choice);
    // A way to play, chosen in the menu, in place of whatever was being played.
    void StartPlaying(const MenuChoice& choice);
    void EndPlaying();
    void StartComputer(ComputerLevel level);
    bool StartNetwork(const MenuChoice& choice, std::string& error);
    void SaveSettings();
    void ApplySound();
    void RefreshHelp();

    void SetReplayPaused(bool paused);
    void RewindReplay();
    void KeepCheckpoint();
    void SeekTo(long long target);
    void HandOverToKeyboard();
    void FinishTimedemo();

    FrameLoop Loop;
    GameWindow Shown;
    LevelModels Models;
    std::unique_ptr<Level> World;
    Match Play;
    ArenaView View;
    Hud Display;
    SoundSystem Sound;
    std::thread SoundOpening;
    std::atomic<bool> SoundOpened{false};
    long long SoundOpeningStart = 0;
    bool SoundMuted = false;
    bool SoundPaused = false;
    Camera Eye;
    KeyBindings Bindings;
    KeyboardSource Keyboard;
    PadSource Pads;
    long long NextPadWake = 0;
    CameraKeys CameraMoves;
    std::unique_ptr<Replay> Replayed;
    std::unique_ptr<MatchRecorder> Recorder;
    std::unique_ptr<ComputerControls> Computer;
    std::unique_ptr<NetworkMatch> Network;
    Menu FrontDoor;
    Settings Remembered;
    std::string SettingsPath;
    std::string KeysPath;
    // The demo plays behind the menu the game opened on, muted, round and round.
    bool Attract = false;
    // What a live match here is played by; a replay plays by its recording's own.
    MatchRules Rules;
    // A way to play the menu started ends back in the menu, not the program.
    bool ChosenInMenu = false;
    bool PausedByMenu = false;
    // F1's help paused the match, and closing it resumes the match.
    bool PausedByHelp = false;
    // ESC was pressed over the network: the program ends once the other side knows.
    bool Quitting = false;
    std::vector<Checkpoint> Checkpoints;
    MatchTally Tally;
    MatchResult CountedResult;
    MatchEvents Events;
    Mode Playing = Mode::Live;
    long long TicksRun = 0;
    bool Paused = false;
    bool ReplayPaused = false;
    bool Classic = false;
    bool HadKeyboard = true;
    long long NextFocusCheck = 0;
    std::chrono::steady_clock::time_point TimedemoStart;
    void (*IdleCallback)() = nullptr;

    // Each ordinary key that is down and the code its press was read as, found by the key's lower
    // case: Shift may change before the release, which then gives the other case.
    struct DownKey
    {
        bool down;
        int code;
    };
    DownKey OrdinaryDown[256] = {};
    bool SpecialDown[256] = {};
};

// The console's lines for a step's events.
void PrintEventLines(const MatchEvents& events, const MatchState& state);
