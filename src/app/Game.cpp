#include "app/Game.h"

#include "app/LevelSetup.h"
#include "match/Level.h"
#include "match/LevelLayout.h"

#include <cstdio>

Game* game = nullptr;

static const LevelModels& LoadedModels(LevelModels& models)
{
    LoadLevelModels(models);
    return models;
}

Game::Game() : World(BuildLevel()), Play(*World), View(LoadedModels(Models)), TicksRun(0) {}

Game::~Game() {}

void Game::Queue(int robot, RobotCommand command)
{
    Pending.commands.push_back(CommandInput{robot, command});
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

void Game::TakeQueued(TickInput& into)
{
    into.commands.clear();
    into.commands.swap(Pending.commands);
}

void Game::Step()
{
    Play.Step(Pending, Events);
    Pending.commands.clear();
    TicksRun++;
    PrintEventLines(Events, Play.GetState());
}

void Game::StepQuietly()
{
    Play.Step(Pending, Events);
    Pending.commands.clear();
    TicksRun++;
}

void Game::Restore(const MatchState& state, long long ticksRun)
{
    Play.Restore(state);
    Pending.commands.clear();
    TicksRun = ticksRun;
}

void Game::Draw()
{
    View.Draw(*World, Play.GetState());
}

void StepGame()
{
    game->Step();
    game->Draw();
}

void DrawGame()
{
    game->Draw();
}
