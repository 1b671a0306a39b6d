#include "BenchGame.h"

#include "app/FrameLoop.h"
#include "match/Level.h"
#include "objects/Bullet.h"
#include "objects/VulcanBullet.h"
#include "support/GlTestContext.h"
#include "support/SceneReplay.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <unistd.h>

static const double bulletSpeed = 2.5;

// Open floor of the left half, clear of the walls, the pods and the far robot by more than one
// step of a bullet; the right half is its mirror.
static const double flightNearX = -12.5;
static const double flightDepth = 40.0;
static const double flightHalfWidth = 18.0;

BenchGame* NewBenchGame()
{
    static bool opened = false;
    if (!opened)
    {
        opened = true;
        InitGlTestContext();
        const char* root = std::getenv("ZARNOK_ROOT");
        if (root && chdir(root) != 0)
        {
            std::perror(root);
        }
    }
    BenchGame* bench = new BenchGame{std::unique_ptr<Game>(new Game()), MatchState()};
    bench->flight = bench->game->GetLevel().Start;
    // The scene's own cost, as it always was; the display over it has a goal of its own.
    bench->game->SetClassic(true);
    return bench;
}

static Vector3 FlightPosition(int index, double height)
{
    // Spread by irrational-looking steps so no two neighbours share a spot.
    const double x = flightNearX - std::fmod(index * 4.37, flightDepth);
    const double z = std::fmod(index * 3.11, 2.0 * flightHalfWidth) - flightHalfWidth;
    // Even bullets are the left robot's, odd ones the right robot's, in the mirrored half.
    return index % 2 == 0 ? Vector3(x, height, z) : Vector3(-x, height, z);
}

void FillFlight(BenchGame& bench, int count)
{
    const Level& level = bench.game->GetLevel();
    MatchState& state = bench.flight;
    while (state.Bullets.Count() < count)
    {
        const int owner = state.Bullets.Count() % 2;
        state.Bullets.Add(level.Guns[owner].Fire(state.Robots.Get(owner), bulletSpeed, 0.0, 1.0,
                                                 state.NextBulletId++));
    }
    for (int i = 0; i < state.Bullets.Count(); i++)
    {
        Bullet& bullet = state.Bullets.Get(i);
        bullet.SetPosition(FlightPosition(i, bullet.GetPosition().y));
    }
    ResetFlight(bench);
}

void ResetFlight(BenchGame& bench)
{
    bench.game->Restore(bench.flight, bench.game->GetTicksRun());
}

// The game the frames below draw; the bench's own, as the GLUT glue's pointer is the program's.
static const BenchGame* selected = nullptr;

void Select(const BenchGame& bench)
{
    selected = &bench;
}

static void Frame(const std::function<void()>& scene)
{
    RenderFrame(selected->game->GetCamera(), scene);
    glFinish();
}

void ClearedFrame()
{
    Frame([]() {});
}

void SceneFrame()
{
    Frame(
        []()
        {
            selected->game->Step();
            selected->game->Draw();
        });
}

std::unique_ptr<SceneReplay> CompileSceneFrame()
{
    std::unique_ptr<SceneReplay> compiled;
    Frame(
        [&compiled]()
        {
            selected->game->Step();
            compiled.reset(new SceneReplay([]() { selected->game->Draw(); }));
        });
    return compiled;
}

void ReplayFrame(const SceneReplay& replay)
{
    Frame([&replay]() { replay.Replay(); });
}

long long HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

long long ResidentBytes()
{
    long long pages = 0;
    long long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm)
    {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
        {
            resident = 0;
        }
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}
