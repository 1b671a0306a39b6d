/*
 * Checks where the display's texts, bars and panels are placed, as plain rectangles, without
 * drawing a frame. SetUp fills a Hud with long texts before each fixture test; the test then
 * changes the match state, the status lines or the help, and ExpectLaidOut passes hud.Texts to
 * LayOutHud for several window sizes. Its checks hold for all those moments alike, and each test
 * adds the exact wordings or scales of its own case. The last test hands LayOutHud texts directly,
 * to show how they shorten when room is scarce.
 */
#include "display/HudLayout.h"
#include "app/KeyBindings.h"
#include "display/FontMetrics.h"
#include "display/Hud.h"
#include "match/Level.h"
#include "match/LevelLayout.h"
#include "match/Tick.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

std::string FontFile()
{
    const char* root = std::getenv("ZARNOK_ROOT");
    return std::string(root != nullptr ? root : ".") + "/data/font.bmp";
}

struct WindowSize
{
    int width;
    int height;
};

// Two of these are narrower than 640, where labels may be shortened; in the other two
// ExpectLaidOut asks for Rover 2's full label at its normal scale.
const WindowSize sizes[] = {{320, 240}, {300, 760}, {640, 480}, {1920, 1080}};

std::string Describe(const ScreenBox& box)
{
    return std::to_string(box.x) + "," + std::to_string(box.y) + " " + std::to_string(box.width) +
           "x" + std::to_string(box.height);
}

// What the display holds in the fullest moments a player meets: the longest labels and tally,
// a banner with the offer of a new match, a notice, the network's lines, the help.
class HudLayoutTexts : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so no test lays out texts with
        // a font that was not read.
        ASSERT_TRUE(font.Load(FontFile().c_str()));
        level = BuildLevel();
        MatchState state = level->Start;
        // Rover 2's hit points differ from Rover 1's 200, so the checks can tell whether each
        // number stands on its own side.
        state.Robots.Get(1).SetHitPoints(185);
        hud.Start(level->Start);
        hud.Restore(state);
        hud.SetRobotLabel(0, "Rover 1 - pad");
        hud.SetRobotLabel(1, "Rover 2 - computer, normal");
        MatchTally tally;
        tally.wins[0] = 10;
        tally.wins[1] = 10;
        hud.SetTally(tally);
        hud.Notify("Sound on, but there is no sound device", 0);
        std::vector<std::string> help = KeyBindings().ControlsText();
        help.push_back("Rover 2 is the computer's: either set of keys drives Rover 1.");
        hud.SetHelp(help);
    }

    // No two boxes meet and none leaves the window, and what matters most is all there.
    void ExpectLaidOut(const char* moment, int statusLines, bool banner)
    {
        for (const WindowSize& size : sizes)
        {
            const std::string where = std::string(moment) + " at " + std::to_string(size.width) +
                                      "x" + std::to_string(size.height);
            // The layout is made from the Hud's present texts, so a caller must put the Hud in the
            // state it wants before calling this.
            const HudLayout layout = LayOutHud(size.width, size.height, hud.Texts(0), font);
            const std::vector<ScreenBox> boxes = layout.Boxes();
            for (std::size_t i = 0; i < boxes.size(); i++)
            {
                EXPECT_TRUE(InsideWindow(boxes[i], size.width, size.height))
                    << where << ": " << Describe(boxes[i]);
                // Starting at i + 1 compares each pair once and never a box with itself.
                for (std::size_t j = i + 1; j < boxes.size(); j++)
                {
                    EXPECT_FALSE(Overlap(boxes[i], boxes[j]))
                        << where << ": " << Describe(boxes[i]) << " and " << Describe(boxes[j]);
                }
            }
            for (const PlacedText& text : layout.texts)
            {
                if (text.slot == HudSlot::Help)
                {
                    EXPECT_TRUE(InsideWindow(text.box, size.width, size.height)) << where;
                    // The help is held against the banner's panel as well, which may reach beyond
                    // the banner's text.
                    EXPECT_FALSE(Overlap(text.box, layout.bannerPanel)) << where;
                }
            }
            const PlacedText* left = layout.Find(HudSlot::Rover1);
            const PlacedText* right = layout.Find(HudSlot::Rover2);
            // A failed assertion leaves only this function, for the window sizes still to come as
            // well; the calling test carries on after it.
            ASSERT_TRUE(left != nullptr && right != nullptr) << where;
            // Whichever wording was chosen for the width, the hit points must still be in it.
            EXPECT_NE(std::string::npos, left->text.find("200")) << where;
            EXPECT_NE(std::string::npos, right->text.find("185")) << where;
            EXPECT_FALSE(layout.bars[0].IsEmpty() || layout.bars[1].IsEmpty()) << where;
            ASSERT_TRUE(layout.Find(HudSlot::Tally) != nullptr) << where;
            EXPECT_NE(std::string::npos, layout.Find(HudSlot::Tally)->text.find("10 : 10"))
                << where;
            // Counting the placed lines shows that none was dropped for want of room, even in the
            // narrowest window.
            int statuses = 0;
            for (const PlacedText& text : layout.texts)
            {
                statuses += text.slot == HudSlot::Status ? 1 : 0;
            }
            EXPECT_EQ(statusLines, statuses) << where;
            EXPECT_EQ(banner, layout.Find(HudSlot::Banner) != nullptr) << where;
            if (size.width >= 640)
            {
                EXPECT_EQ("Rover 2 - computer, normal  185", right->text) << where;
                EXPECT_EQ(1.0f, right->scale) << where;
            }
        }
    }

    FontMetrics font;
    std::unique_ptr<Level> level;
    Hud hud;
};

TEST_F(HudLayoutTexts, ADecidedMatchWithTheLongestTexts)
{
    // This is a fresh copy of the starting state, without the 185 set in SetUp, so the hit points
    // must be set again for ExpectLaidOut to find them.
    MatchState won = level->Start;
    won.Robots.Get(1).SetHitPoints(185);
    won.Result.outcome = MatchOutcome::Won;
    won.Result.winner = 1;
    hud.Restore(won);
    ExpectLaidOut("a decided match", 0, true);
    const HudLayout wide = LayOutHud(640, 480, hud.Texts(0), font);
    ASSERT_TRUE(wide.Find(HudSlot::Offer) != nullptr);
    EXPECT_EQ("F2: new match   F10: menu", wide.Find(HudSlot::Offer)->text);
    EXPECT_EQ(2.0f, wide.Find(HudSlot::Banner)->scale);
}

TEST_F(HudLayoutTexts, ARoundsCountdown)
{
    MatchState between = level->Start;
    between.Robots.Get(1).SetHitPoints(185);
    between.Round.number = 2;
    between.Round.wins[0] = 1;
    between.Round.wins[1] = 1;
    between.Round.result.outcome = MatchOutcome::Won;
    between.Round.result.winner = 1;
    // Three whole seconds in ticks, which the banner shows as "in 3"; with round 2 just decided,
    // the round announced is 3.
    between.Round.countdown = 3 * ticksPerSecond;
    hud.Restore(between);
    ExpectLaidOut("a round's countdown", 0, true);
    const HudLayout wide = LayOutHud(1920, 1080, hud.Texts(0), font);
    EXPECT_EQ(hud.GetRoundBanner(), wide.Find(HudSlot::Banner)->text);
    // Where the whole result does not fit, the count to the next round stays.
    const HudLayout narrow = LayOutHud(300, 760, hud.Texts(0), font);
    EXPECT_NE(std::string::npos, narrow.Find(HudSlot::Banner)->text.find("Round 3 in 3"));
}

TEST_F(HudLayoutTexts, NetworkLinesEachOnALineOfTheirOwn)
{
    // The moments hold two, three and one status lines. A text may come with several wordings, the
    // longer first, such as "round trip 37 ms" and then "37 ms".
    const std::vector<std::vector<HudText>> moments = {
        {HudText{HudSlot::Status, {"waiting for Rover 2 on port 24242"}},
         HudText{HudSlot::Status, {"others join at 192.168.100.200 10.200.30.40 port 24242"}}},
        {HudText{HudSlot::Status, {"You are Rover 2 (red)"}},
         HudText{HudSlot::Status, {"round trip 37 ms", "37 ms"}},
         HudText{HudSlot::Status, {"poor connection"}, true}},
        {HudText{HudSlot::Status, {"Rover 2 left"}}},
    };
    // Pausing is what puts up the banner that ExpectLaidOut is told to expect for each moment.
    hud.SetPaused(true);
    for (const std::vector<HudText>& lines : moments)
    {
        hud.SetStatus(lines);
        ExpectLaidOut(lines.front().wordings.front().c_str(), static_cast<int>(lines.size()), true);
    }
}

TEST_F(HudLayoutTexts, AReplaysPlaceAndLength)
{
    // 754 seconds are 12 minutes and 34 seconds, and the 3 odd ticks do not show; 3599 seconds are
    // 59:59.
    hud.SetStatus({ReplayStatusLine(754 * ticksPerSecond + 3, 3599 * ticksPerSecond)});
    ExpectLaidOut("a replay", 1, false);
    const HudLayout layout = LayOutHud(640, 480, hud.Texts(0), font);
    EXPECT_EQ("Replay  12:34 / 59:59", layout.Find(HudSlot::Status)->text);
}

TEST_F(HudLayoutTexts, TheHelpFitsEveryWindow)
{
    // With the help open, the pause shows no banner, so the banner argument is false here although
    // the match is paused.
    hud.ToggleHelp();
    hud.SetPaused(true);
    ExpectLaidOut("the help", 0, false);
    // Where the window has room for it, all of it, each line whole.
    const HudLayout wide = LayOutHud(1920, 1080, hud.Texts(0), font);
    int lines = 0;
    for (const PlacedText& text : wide.texts)
    {
        // Each line of the help is a placed text of its own, so counting them shows whether any
        // was left out.
        lines += text.slot == HudSlot::Help ? 1 : 0;
    }
    EXPECT_EQ(12, lines);
    EXPECT_TRUE(wide.Find(HudSlot::Hint) == nullptr);
    const HudLayout small = LayOutHud(320, 240, hud.Texts(0), font);
    ASSERT_TRUE(small.Find(HudSlot::Help) != nullptr);
    EXPECT_EQ("Rover 1 (blue, left) and Rover 2 (red, right):", wide.Find(HudSlot::Help)->text);
}

TEST(HudLayoutRoom, TextsGiveWayToEachOtherInANarrowWindow)
{
    FontMetrics font;
    ASSERT_TRUE(font.Load(FontFile().c_str()));
    // Wordings run from longest to shortest. At a width of 320 Rover 2 falls back to its second,
    // while the tally keeps its first.
    const std::vector<HudText> texts = {
        HudText{HudSlot::Rover1, {"Rover 1 - pad  200", "Rover 1  200", "200"}},
        HudText{HudSlot::Rover2, {"Rover 2 - computer, normal  185", "Rover 2  185", "185"}},
        HudText{HudSlot::Tally, {"wins  2 : 0", "2 : 0"}},
    };
    const HudLayout layout = LayOutHud(320, 240, texts, font);
    EXPECT_EQ("Rover 2  185", layout.Find(HudSlot::Rover2)->text);
    EXPECT_EQ("wins  2 : 0", layout.Find(HudSlot::Tally)->text);
    // The bars shorten to leave the tally its room.
    const ScreenBox& tally = layout.Find(HudSlot::Tally)->box;
    // The left bar must end at or before the tally's left edge, and the right bar must start at or
    // after its right edge.
    EXPECT_LE(layout.bars[0].x + layout.bars[0].width, tally.x);
    EXPECT_GE(layout.bars[1].x, tally.x + tally.width);
    // Where even a wording's last words do not fit, it goes.
    const HudLayout tiny = LayOutHud(
        100, 240, {HudText{HudSlot::Status, {"waiting for Rover 2 on port 24242"}}}, font);
    ASSERT_TRUE(tiny.Find(HudSlot::Status) != nullptr);
    EXPECT_EQ("waiting for", tiny.Find(HudSlot::Status)->text);
}

} // namespace
