#include "app/Game.h"

#include "app/Camera.h"
#include "app/Clock.h"
#include "app/ComputerOpponent.h"
#include "app/FrameLoop.h"
#include "app/KeyBindings.h"
#include "app/LevelSetup.h"
#include "app/Window.h"
#include "match/Level.h"
#include "match/LevelLayout.h"

#include <GL/freeglut.h>
#include <cstdio>

Game* game = nullptr;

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

Game::Game()
    : World(BuildLevel()), Play(*World), View(LoadedModels(Models)), TicksRun(0), Paused(false),
      Classic(false)
{
    Display.Start(Play.GetState());
    Display.SetHelp(ControlsText());
}

Game::~Game()
{
    if (SoundOpening.joinable())
    {
        SoundOpening.join();
    }
}

void Game::Press(int command)
{
    Keys.Press(command, TicksRun);
}

void Game::Release(int command)
{
    Keys.Release(command);
}

void Game::Tap(int command)
{
    Keys.Tap(command);
}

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

void Game::OpenSound(const std::string& dataRoot, bool muted)
{
    SoundMuted = muted;
    SoundOpeningStart = gameClock.Now();
    SoundOpening = std::thread(
        [this, dataRoot, muted]()
        {
            Sound.Open(dataRoot, muted);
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
           gameClock.Now() - SoundOpeningStart < soundWaitMilliseconds;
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
    SoundMuted = !SoundMuted;
    SoundSystem* const sound = OpenedSound();
    if (sound != nullptr)
    {
        sound->SetMuted(SoundMuted);
    }
    // Still opening: whether there is a device is not known yet.
    const char* const notice = SoundMuted                               ? soundOffNotice
                               : sound == nullptr || sound->HasDevice() ? soundOnNotice
                                                                        : noSoundDeviceNotice;
    Display.Notify(notice, gameClock.Now());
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
    sound->PlaceListener(CameraMatrix(World->Field.GetPosition()));
    sound->FollowEngines(state.Robots.Get(0), state.Robots.Get(1));
    sound->Hear(events);
}

void Game::TakeDueCommands(bool withCamera)
{
    Due.clear();
    Keys.TakeDue(TicksRun, Due);
    for (int command : Due)
    {
        if (withCamera || command < firstCameraCommand)
        {
            RunCommand(command);
        }
    }
}

void Game::TakeQueued(TickInput& into)
{
    TakeDueCommands(true);
    TicksRun++;
    into.commands.clear();
    into.commands.swap(Pending.commands);
}

void Game::Advance(bool withCamera)
{
    ThinkForComputer();
    TakeDueCommands(withCamera);
    Play.Step(Pending, Events);
    Pending.commands.clear();
    TicksRun++;
}

void Game::Step()
{
    if (Paused || WaitsForSound())
    {
        return;
    }
    Advance(true);
    PrintEventLines(Events, Play.GetState());
    Display.Hear(Events, Play.GetState());
    HearSound(Events, Play.GetState());
}

void Game::StepQuietly()
{
    Advance(false);
}

void Game::Restore(const MatchState& state, const HeldKeys& keys, long long ticksRun)
{
    Play.Restore(state);
    Keys = keys;
    Pending.commands.clear();
    TicksRun = ticksRun;
    Display.Restore(state);
}

void Game::NewMatch()
{
    Play.Restart();
    Pending.commands.clear();
    Display.Start(Play.GetState());
}

void Game::SetPaused(bool paused)
{
    Paused = paused;
    Display.SetPaused(paused);
    PauseSound(paused);
    PauseFrameLoop(paused);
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
        Display.Draw(ShownWidth(), ShownHeight(), gameClock.Now());
    }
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

void ToggleGameSound()
{
    game->ToggleSound();
}
