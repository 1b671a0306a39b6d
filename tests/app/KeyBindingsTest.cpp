#include "app/KeyBindings.h"
#include "app/Camera.h"
#include "app/Game.h"
#include "match/Level.h"
#include "objects/Bullet.h"
#include "objects/Robot.h"
#include "support/GlTestContext.h"

#include <GL/freeglut.h>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{

Game* game = nullptr;

// A key pressed and let go within a tick, as the GLUT callbacks hand it over.
void Tap(unsigned char key)
{
    game->KeyDown(OrdinaryKey, key);
    game->KeyUp(OrdinaryKey, key);
}

const double pi = 3.14159265358979323846;
const double turnStep = 14.0 * pi / 180.0;

const Robot& Rover(int index)
{
    return game->GetMatch().GetState().Robots.Get(index);
}

// What the keys can change, read all at once so a test sees every side effect of a key.
struct GameState
{
    double speed1;
    double speed2;
    Vector3 facing1;
    Vector3 facing2;
    int bullets;
    double pitch;
    double yaw;
    float distance;
};

GameState ReadState()
{
    return GameState{Rover(0).GetSpeed(),
                     Rover(1).GetSpeed(),
                     Rover(0).GetFacing(),
                     Rover(1).GetFacing(),
                     game->GetMatch().GetState().Bullets.Count(),
                     game->GetCamera().GetPitch(),
                     game->GetCamera().GetYaw(),
                     game->GetCamera().GetDistance()};
}

void ExpectSameFacing(const Vector3& expected, const Vector3& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-12);
    EXPECT_NEAR(expected.y, actual.y, 1e-12);
    EXPECT_NEAR(expected.z, actual.z, 1e-12);
}

void ExpectState(const GameState& expected, const GameState& actual)
{
    EXPECT_DOUBLE_EQ(expected.speed1, actual.speed1);
    EXPECT_DOUBLE_EQ(expected.speed2, actual.speed2);
    ExpectSameFacing(expected.facing1, actual.facing1);
    ExpectSameFacing(expected.facing2, actual.facing2);
    EXPECT_EQ(expected.bullets, actual.bullets);
    EXPECT_EQ(expected.pitch, actual.pitch);
    EXPECT_EQ(expected.yaw, actual.yaw);
    EXPECT_EQ(expected.distance, actual.distance);
}

// The real game, built once for the suite from the shipped data and reached as the keys reach it;
// the match and the camera go back to the start before each test.
class Keyboard : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        InitGlTestContext();
        const char* root = std::getenv("ZARNOK_ROOT");
        ASSERT_NE(nullptr, root);
        char workingDirectory[PATH_MAX] = {};
        ASSERT_NE(nullptr, getcwd(workingDirectory, sizeof(workingDirectory)));
        ASSERT_EQ(0, chdir(root));
        game = new Game();
        ASSERT_EQ(0, chdir(workingDirectory));
    }

    static void TearDownTestSuite()
    {
        delete game;
        game = nullptr;
    }

    void SetUp() override
    {
        game->Restore(game->GetLevel().Start, 0);
        game->GetCamera().Reset();
    }
};

TEST_F(Keyboard, BindingTableInOrder)
{
    const char keys[] = {'w', 's', 'a', 'd', 'q', 'o', 'l', 'k',
                         ';', 'i', 'X', 'x', 'C', 'c', 'Z', 'z'};
    const char* const names[] = {
        "rover1-faster", "rover1-slower",   "rover1-left",     "rover1-right",
        "rover1-fire",   "rover2-faster",   "rover2-slower",   "rover2-left",
        "rover2-right",  "rover2-fire",     "camera-pitch-up", "camera-pitch-down",
        "camera-yaw-up", "camera-yaw-down", "camera-zoom-in",  "camera-zoom-out"};
    const KeyBindings& bindings = game->GetBindings();
    for (int row = 0; row < bindingRows; row++)
    {
        EXPECT_EQ(row, bindings.RowOf(Key{OrdinaryKey, keys[row]})) << keys[row];
        EXPECT_STREQ(names[row], RowName(row));
    }
    EXPECT_EQ(-1, bindings.RowOf(Key{SpecialKey, GLUT_KEY_UP}));
}

// A rover's key is a button pressed for the next tick, so the match shows it only once the game
// has stepped; a camera key is the viewer's own and acts at once.
TEST_F(Keyboard, EachBoundKeyHasItsOneEffect)
{
    struct KeyCase
    {
        unsigned char key;
        bool rover;
        void (*change)(GameState& state);
    };
    const KeyCase cases[] = {
        {'w', true, [](GameState& s) { s.speed1 += 0.1; }},
        {'s', true, [](GameState& s) { s.speed1 -= 0.1; }},
        {'q', true, [](GameState& s) { s.bullets += 1; }},
        {'a', true,
         [](GameState& s) { s.facing1 = Vector3(std::cos(turnStep), 0, -std::sin(turnStep)); }},
        {'d', true,
         [](GameState& s) { s.facing1 = Vector3(std::cos(turnStep), 0, std::sin(turnStep)); }},
        {'o', true, [](GameState& s) { s.speed2 += 0.1; }},
        {'l', true, [](GameState& s) { s.speed2 -= 0.1; }},
        {'i', true, [](GameState& s) { s.bullets += 1; }},
        {'k', true,
         [](GameState& s) { s.facing2 = Vector3(-std::cos(turnStep), 0, std::sin(turnStep)); }},
        {';', true,
         [](GameState& s) { s.facing2 = Vector3(-std::cos(turnStep), 0, -std::sin(turnStep)); }},
        {'X', false, [](GameState& s) { s.pitch += 5.0; }},
        {'x', false, [](GameState& s) { s.pitch -= 5.0; }},
        {'C', false, [](GameState& s) { s.yaw += 5.0; }},
        {'c', false, [](GameState& s) { s.yaw -= 5.0; }},
        {'Z', false, [](GameState& s) { s.distance += 2.0f; }},
        {'z', false, [](GameState& s) { s.distance -= 2.0f; }},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "key '" << c.key << "'");
        SetUp();
        const GameState before = ReadState();
        GameState expected = before;
        c.change(expected);
        Tap(c.key);
        ExpectState(c.rover ? before : expected, ReadState());
        game->Step();
        ExpectState(expected, ReadState());
    }
}

// F1's help holds a match at one keyboard while it is read, and closing it lets time go on again,
// unless F3 had held it before; F3 meanwhile ends the hold for good.
TEST_F(Keyboard, HelpHoldsTheMatchWhileItIsRead)
{
    const auto press = [](int key)
    {
        game->KeyDown(SpecialKey, key);
        game->KeyUp(SpecialKey, key);
    };
    const long long ticks = game->GetTicksRun();
    press(GLUT_KEY_F1);
    EXPECT_TRUE(game->GetHud().IsHelpShown());
    game->Step();
    EXPECT_EQ(ticks, game->GetTicksRun());
    press(GLUT_KEY_F1);
    EXPECT_FALSE(game->IsPaused());
    game->Step();
    EXPECT_EQ(ticks + 1, game->GetTicksRun());

    press(GLUT_KEY_F3);
    game->Step();
    ASSERT_TRUE(game->IsPaused());
    press(GLUT_KEY_F1);
    press(GLUT_KEY_F1);
    EXPECT_TRUE(game->IsPaused());
    press(GLUT_KEY_F3);
    game->Step();
    EXPECT_FALSE(game->IsPaused());

    press(GLUT_KEY_F1);
    press(GLUT_KEY_F3);
    game->Step();
    EXPECT_FALSE(game->IsPaused());
    press(GLUT_KEY_F1);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_FALSE(game->GetHud().IsHelpShown());
}

// Space, Left, Right and Home wind a replay; in a live match they are keys like any other unbound
// one.
TEST_F(Keyboard, UnboundKeysChangeNothing)
{
    // Every other 8-bit code, the upper-case forms of the players' letters among them.
    for (int code = 0; code < 256; code++)
    {
        if (code == 27 || game->GetBindings().RowOf(Key{OrdinaryKey, code}) >= 0)
        {
            continue;
        }
        SCOPED_TRACE(code);
        const GameState before = ReadState();
        Tap(static_cast<unsigned char>(code));
        game->Step();
        ExpectState(before, ReadState());
    }
    for (const char letter : {'W', 'S', 'Q', 'A', 'D', 'O', 'L', 'I', 'K'})
    {
        EXPECT_EQ(-1, game->GetBindings().RowOf(Key{OrdinaryKey, letter})) << letter;
    }
}

TEST_F(Keyboard, SpecialKeysChangeNothing)
{
    const int specialKeys[] = {
        GLUT_KEY_F2,
        GLUT_KEY_F5,
        GLUT_KEY_F12,
        GLUT_KEY_LEFT,
        GLUT_KEY_UP,
        GLUT_KEY_RIGHT,
        GLUT_KEY_DOWN,
        GLUT_KEY_PAGE_UP,
        GLUT_KEY_PAGE_DOWN,
        GLUT_KEY_HOME,
        GLUT_KEY_END,
        GLUT_KEY_INSERT,
        'w',
        27,
    };
    for (int key : specialKeys)
    {
        SCOPED_TRACE(key);
        const GameState before = ReadState();
        const long long ticks = game->GetTicksRun();
        game->KeyDown(SpecialKey, key);
        game->KeyUp(SpecialKey, key);
        game->Step();
        ExpectState(before, ReadState());
        // Time went on by the one step: no key wound it.
        EXPECT_EQ(ticks + 1, game->GetTicksRun());
    }
}

// A tap a tick, each tested against the limit before its step. The rover is put back at its start
// after every step, so no wall stops it on the way.
TEST_F(Keyboard, SpeedStopsPastTheLimitAfterThirtySteps)
{
    struct LimitCase
    {
        unsigned char key;
        unsigned char back;
        int robot;
        double step;
    };
    const LimitCase cases[] = {
        {'w', 's', 0, 0.1},
        {'s', 'w', 0, -0.1},
        {'o', 'l', 1, 0.1},
        {'l', 'o', 1, -0.1},
    };
    for (const LimitCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "key '" << c.key << "'");
        SetUp();
        const Vector3 start = Rover(c.robot).GetPosition();
        const auto tapAndStep = [&](unsigned char key)
        {
            Tap(key);
            game->Step();
            MatchState state = game->GetMatch().GetState();
            state.Robots.Get(c.robot).SetPosition(start);
            game->Restore(state, game->GetTicksRun());
        };
        double expected = 0.0;
        for (int press = 0; press < 30; press++)
        {
            tapAndStep(c.key);
            expected += c.step;
        }
        // Tested before the step and never clamped: thirty steps land just past the limit.
        const double atLimit = Rover(c.robot).GetSpeed();
        EXPECT_EQ(expected, atLimit);
        EXPECT_GT(std::fabs(atLimit), 3.0);
        tapAndStep(c.key);
        EXPECT_EQ(atLimit, Rover(c.robot).GetSpeed());
        tapAndStep(c.back);
        EXPECT_EQ(atLimit - c.step, Rover(c.robot).GetSpeed());
        EXPECT_LT(std::fabs(Rover(c.robot).GetSpeed()), 3.0);
    }
}

TEST_F(Keyboard, CameraIsNeverClamped)
{
    for (int press = 0; press < 36; press++)
    {
        Tap('X');
    }
    game->Step();
    EXPECT_EQ(255.0, game->GetCamera().GetPitch());
    for (int press = 0; press < 100; press++)
    {
        Tap('c');
    }
    game->Step();
    EXPECT_EQ(-500.0, game->GetCamera().GetYaw());
    for (int press = 0; press < 35; press++)
    {
        Tap('Z');
    }
    game->Step();
    EXPECT_EQ(0.0f, game->GetCamera().GetDistance());
    Tap('Z');
    game->Step();
    EXPECT_EQ(2.0f, game->GetCamera().GetDistance());
    for (int press = 0; press < 100; press++)
    {
        Tap('z');
    }
    game->Step();
    EXPECT_EQ(-198.0f, game->GetCamera().GetDistance());
}

TEST_F(Keyboard, EachFirePressAddsOneBulletFromThatGun)
{
    struct FireCase
    {
        unsigned char key;
        int owner;
    };
    const FireCase cases[] = {{'q', 0}, {'i', 1}};
    for (const FireCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "key '" << c.key << "'");
        SetUp();
        for (int press = 1; press <= 5; press++)
        {
            Tap(c.key);
            game->Step();
            const BulletList& bullets = game->GetMatch().GetState().Bullets;
            ASSERT_EQ(press, bullets.Count());
            const Bullet& bullet = bullets.Get(bullets.Count() - 1);
            EXPECT_EQ(c.owner, bullet.GetOwner());
            // Fired at 2.5 along the facing, untilted, at scale 1: the game's bullet footprint.
            const Vector3 velocity = bullet.GetVelocity();
            const Vector3 facing = Rover(c.owner).GetFacing();
            EXPECT_NEAR(2.5 * facing.x, velocity.x, 1e-12);
            EXPECT_NEAR(2.5 * facing.z, velocity.z, 1e-12);
            EXPECT_EQ(0.0, bullet.GetTilt());
            EXPECT_EQ(1.0, bullet.GetModelScale());
            EXPECT_EQ(0.5, bullet.GetFootprint().maxX);
        }
    }
}

// However many taps come within a tick, the button acts once at it.
TEST_F(Keyboard, TapsWithinATickActOnce)
{
    for (int tap = 0; tap < 15; tap++)
    {
        Tap('q');
    }
    game->Step();
    game->Step();
    EXPECT_EQ(1, game->GetMatch().GetState().Bullets.Count());
}

TEST_F(Keyboard, EscapeEndsTheGameWithStatusOne)
{
    // Re-run in a fresh process: a forked copy of one that holds a GL context's driver threads
    // can crash on its way out.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EQ(-1, game->GetBindings().RowOf(Key{OrdinaryKey, 27}));
    EXPECT_EXIT(game->KeyDown(OrdinaryKey, 27), testing::ExitedWithCode(1), "");
}

} // namespace
