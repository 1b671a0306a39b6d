#pragma once

#include "display/ArenaView.h"
#include "display/Hud.h"
#include "display/LevelModels.h"
#include "match/HeldKeys.h"
#include "match/Match.h"
#include "sound/SoundSystem.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

struct Level;

// The program's one match, the level it is played on, the keys held down for it and all it is
// drawn with: their one owner. The GLUT callbacks reach it through `game`.
class Game
{
public:
    // Reads every model; a missing one ends the program (see LoadLevelModels).
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The binding table's commands: a press runs at the next tick and then repeats on the held-key
    // schedule until released; a tap runs once.
    void Press(int command);
    void Release(int command);
    void Tap(int command);
    bool IsHeld(int command) const { return Keys.IsHeld(command); }
    // A rover command for the next tick, after those already queued.
    void Queue(int robot, RobotCommand command);
    // The commands of the held keys due now, and those queued, taken out: a match over the
    // network sends them before it steps. Each call counts a tick of the held keys' schedule.
    void TakeQueued(TickInput& into);

    // Opens the sound device and the sounds in dataRoot's data folder; without it the game plays
    // silent. A timedemo never calls it. The opening runs on a thread of its own while the window
    // opens and the first frame is drawn: finding a device takes about as long, and the sound
    // libraries it loads may change the floating-point state of the thread that loads them, which
    // would change a few pixels of every frame drawn after it. No frame waits for it: the window
    // draws and answers keys meanwhile, while the match waits to start until it can be heard (so
    // that a replay sounds the same each time), but for a few seconds at most; after those it plays
    // on unheard until the opening has ended.
    void OpenSound(const std::string& dataRoot, bool muted);
    // F4: the sound off or on, and the display says which for a moment.
    void ToggleSound();
    // Time stands still, for a paused game or a paused replay: so does the sound.
    void PauseSound(bool paused);
    // The sound hears events a step gave, with the state that step left, from the camera: the
    // tick's own, or over the network those fresh to it.
    void HearSound(const MatchEvents& events, const MatchState& state);

    // One tick: the commands due, then the match's step; the console, the display and the sound
    // hear its events, the sound from where the camera stands. A paused game does not step, nor
    // one whose sound is still opening (see OpenSound).
    void Step();
    // A tick that was stepped before and is stepped again, as a replay's jump does: nothing hears
    // it a second time, and the camera stays the viewer's.
    void StepQuietly();
    // After quiet steps, the display reads what it shows from the state.
    void ResyncDisplay() { Display.Restore(Play.GetState()); }
    // Puts a saved match and its held keys back, with the count of ticks run it was saved at.
    void Restore(const MatchState& state, const HeldKeys& keys, long long ticksRun);
    // The match state of the program's start; the camera and the tally stay.
    void NewMatch();
    void SetPaused(bool paused);
    bool IsPaused() const { return Paused; }

    // The match as it stands, with the camera already on the model-view matrix; then, unless
    // the plain picture was asked for, the display over it.
    void Draw();
    void SetClassic(bool classic) { Classic = classic; }

    Match& GetMatch() { return Play; }
    const Match& GetMatch() const { return Play; }
    const Level& GetLevel() const { return *World; }
    const HeldKeys& GetKeys() const { return Keys; }
    ArenaView& GetView() { return View; }
    Hud& GetHud() { return Display; }
    const SoundSystem& GetSound() const { return Sound; }
    // Every tick stepped since the program started, whatever match it belonged to: the clock
    // recordings are written by.
    long long GetTicksRun() const { return TicksRun; }
    const MatchEvents& GetEvents() const { return Events; }

private:
    void TakeDueCommands(bool withCamera);
    // The tick itself, whoever hears it: the computer's and the held keys' commands, the step.
    void Advance(bool withCamera);

    LevelModels Models;
    std::unique_ptr<Level> World;
    Match Play;
    ArenaView View;
    Hud Display;
    // Null while the opening runs, so that no frame waits for a slow device; every use of Sound
    // comes after this. Once the opening has ended, the pause and the switch asked for meanwhile
    // are applied.
    SoundSystem* OpenedSound();
    bool WaitsForSound() const;

    SoundSystem Sound;
    std::thread SoundOpening;
    std::atomic<bool> SoundOpened{false};
    long long SoundOpeningStart = 0;
    bool SoundMuted = false;
    bool SoundPaused = false;
    HeldKeys Keys;
    std::vector<int> Due;
    TickInput Pending;
    MatchEvents Events;
    long long TicksRun;
    bool Paused;
    bool Classic;
};

extern Game* game;

// The console's lines for a step's events.
void PrintEventLines(const MatchEvents& events, const MatchState& state);

// The frame steps of the running game: one tick, then its picture; or the picture alone, while
// time stands still.
void StepGame();
void DrawGame();
// F4's switch.
void ToggleGameSound();
