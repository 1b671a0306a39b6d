#pragma once

#include "display/ArenaView.h"
#include "display/LevelModels.h"
#include "match/Match.h"

#include <memory>

struct Level;

// The program's one match, the level it is played on and all it is drawn with: their one owner.
// The GLUT callbacks reach it through `game`.
class Game
{
public:
    // Reads every model; a missing one ends the program (see BuildLevel).
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // A command for the next tick, after those already queued.
    void Queue(int robot, RobotCommand command);
    // The queued commands, taken out: a match over the network sends them before it steps.
    void TakeQueued(TickInput& into);
    // One tick with the commands queued for it; the console hears its events.
    void Step();
    // A tick that was stepped before and is stepped again: nothing hears it a second time.
    void StepQuietly();
    // Puts a saved match back, with the count of ticks run that it was saved at.
    void Restore(const MatchState& state, long long ticksRun);
    // The match as it stands, with the camera already on the model-view matrix.
    void Draw();

    Match& GetMatch() { return Play; }
    const Match& GetMatch() const { return Play; }
    const Level& GetLevel() const { return *World; }
    ArenaView& GetView() { return View; }
    // Every tick stepped since the program started, whatever match it belonged to: the clock
    // recordings are written by.
    long long GetTicksRun() const { return TicksRun; }
    const MatchEvents& GetEvents() const { return Events; }

private:
    LevelModels Models;
    std::unique_ptr<Level> World;
    Match Play;
    ArenaView View;
    TickInput Pending;
    MatchEvents Events;
    long long TicksRun;
};

extern Game* game;

// The console's lines for a step's events.
void PrintEventLines(const MatchEvents& events, const MatchState& state);

// The frame steps of the running game: one tick, then its picture; or the picture alone, while
// time stands still.
void StepGame();
void DrawGame();
