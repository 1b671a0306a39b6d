/*
 * Drives the menu as a player would, one key at a time, and checks what it hands back. A test
 * opens a Menu on some Settings, feeds it keys through PressAll, then reads the last MenuChoice or
 * the menu's title, items, selected row and message. The menu keeps its page and row between
 * presses, so a second PressAll on the same Menu goes on from where the first stopped. No window
 * is opened: the key codes are all that is used of freeglut.
 */
#include "app/Menu.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace
{

const Key up = {SpecialKey, GLUT_KEY_UP};
const Key down = {SpecialKey, GLUT_KEY_DOWN};
// GLUT reports Enter and Backspace as the ASCII characters 13 and 8, so they are ordinary keys,
// while the arrows have special codes.
const Key enter = {OrdinaryKey, 13};
const Key backspace = {OrdinaryKey, 8};

Key Letter(char c)
{
    // Where char is signed, a byte above 127 would turn into a negative code without the cast.
    return Key{OrdinaryKey, static_cast<unsigned char>(c)};
}

// The keys in turn; the choice the last of them made, if any.
MenuChoice PressAll(Menu& menu, const std::vector<Key>& keys, bool& chosen)
{
    MenuChoice choice;
    chosen = false;
    for (const Key& key : keys)
    {
        // Each press overwrites the last result, so a sequence has to end on the key that chooses:
        // one more key that chooses nothing would leave chosen false.
        chosen = menu.Press(key, choice);
    }
    return choice;
}

std::vector<Key> Typed(const std::string& text)
{
    std::vector<Key> keys;
    for (char c : text)
    {
        keys.push_back(Letter(c));
    }
    return keys;
}

TEST(Menu, EveryWayToPlayIsReachedWithTheKeys)
{
    struct WayCase
    {
        const char* name;
        std::vector<Key> keys;
        PlayMode mode;
    };
    // Two Downs reach row 2 and Enter opens its page. The five Backspaces empty the port field
    // before 4000 is typed; with too few, old digits would stay in front of it.
    std::vector<Key> host = {down,      down,      enter,     backspace,
                             backspace, backspace, backspace, backspace};
    for (const Key& key : Typed("4000"))
    {
        host.push_back(key);
    }
    host.push_back(enter);
    // Nothing is cleared first here: with default Settings the address field starts empty, and the
    // choice must hold exactly what was typed.
    std::vector<Key> join = {down, down, down, enter};
    for (const Key& key : Typed("example.org:5000"))
    {
        join.push_back(key);
    }
    join.push_back(enter);
    // The computer takes two Enters, one to open the page of levels and one to pick from it; a
    // single Down there goes from the default level to Hard. The demo's first Up leaves row 0 for
    // the last row.
    const WayCase cases[] = {
        {"two players", {enter}, PlayMode::TwoPlayers},
        {"the computer, hard", {down, enter, down, enter}, PlayMode::Computer},
        {"the demo, going up round the top", {up, up, up, up, up, up, enter}, PlayMode::Demo},
        {"host on a port typed", host, PlayMode::Host},
        {"join an address typed", join, PlayMode::Join},
    };
    for (const WayCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Menu menu;
        menu.Open(Settings());
        bool chosen = false;
        const MenuChoice choice = PressAll(menu, c.keys, chosen);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(MenuChoice::Play, choice.kind);
        EXPECT_EQ(c.mode, choice.mode);
        if (c.mode == PlayMode::Computer)
        {
            EXPECT_EQ(ComputerLevel::Hard, choice.level);
        }
        if (c.mode == PlayMode::Host)
        {
            EXPECT_EQ(4000, choice.port);
        }
        if (c.mode == PlayMode::Join)
        {
            // The address keeps the whole text as typed, and the port after the colon is also
            // given as a number.
            EXPECT_EQ("example.org:5000", choice.address);
            EXPECT_EQ(5000, choice.port);
        }
    }
}

// It opens where the player left it: the last way to play, the level, the address.
TEST(Menu, OpensOnTheLastChoice)
{
    Settings settings;
    settings.mode = PlayMode::Computer;
    settings.computerLevel = ComputerLevel::Easy;
    settings.joinAddress = "10.0.0.5";
    Menu menu;
    menu.Open(settings);
    EXPECT_EQ(1, menu.Selected());
    bool chosen = false;
    // The first Enter opens the page of levels and the second accepts the row it opened on, so
    // Easy can only come from the settings.
    MenuChoice choice = PressAll(menu, {enter, enter}, chosen);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(ComputerLevel::Easy, choice.level);
    menu.Open(settings);
    // Opened afresh, the menu is on row 1 again, so two Downs reach row 3, the join page. Its
    // field already holds the saved address, and the second Enter accepts it unchanged.
    choice = PressAll(menu, {down, down, enter, enter}, chosen);
    ASSERT_TRUE(chosen);
    EXPECT_EQ("10.0.0.5", choice.address);
}

TEST(Menu, BackspaceTakesBackACharacterThenAPage)
{
    Menu menu;
    menu.Open(Settings());
    bool chosen = false;
    // The first Backspace removes the x; the second finds the field empty and goes back to the
    // main page, with row 3 still selected.
    PressAll(menu, {down, down, down, enter, Letter('x'), backspace, backspace}, chosen);
    EXPECT_FALSE(chosen);
    EXPECT_EQ("Zarnok", menu.Title());
    EXPECT_EQ(3, menu.Selected());
}

// What cannot be played is said in the menu, which stays where it was.
TEST(Menu, AnAddressThatIsNoneIsRefusedInTheMenu)
{
    Menu menu;
    menu.Open(Settings());
    bool chosen = false;
    std::vector<Key> keys = {down, down, down, enter};
    // A port has 16 bits, so 99999 is past the highest, 65535.
    for (const Key& key : Typed("host:99999"))
    {
        keys.push_back(key);
    }
    keys.push_back(enter);
    PressAll(menu, keys, chosen);
    EXPECT_FALSE(chosen);
    EXPECT_NE(std::string::npos, menu.GetMessage().find("host:99999"));
    // A single item means the address page is still open; the main page has at least seven rows.
    EXPECT_EQ(1u, menu.Items().size());
}

// A control takes the next key pressed, unless it is one the game keeps for itself.
TEST(Menu, AControlIsReboundByPressingItsNewKey)
{
    Menu menu;
    menu.Open(Settings());
    menu.Show(KeyBindings(), true, false, MatchRules());
    bool chosen = false;
    std::vector<Key> keys = {down, down, down, down, down, enter};
    for (int row = 0; row < 7; row++)
    {
        keys.push_back(down);
    }
    keys.push_back(enter);
    // While a row waits for its new key, F2 is refused and no choice is made.
    keys.push_back(Key{SpecialKey, GLUT_KEY_F2});
    PressAll(menu, keys, chosen);
    EXPECT_FALSE(chosen);
    // The cursor has stayed on row 7, so Enter there asks for a key again. Left is then taken as
    // the new key and does not act as a menu arrow.
    const MenuChoice choice = PressAll(menu, {enter, Key{SpecialKey, GLUT_KEY_LEFT}}, chosen);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(MenuChoice::Rebind, choice.kind);
    EXPECT_EQ(7, choice.row);
    EXPECT_EQ(SpecialKey, choice.key.kind);
    EXPECT_EQ(GLUT_KEY_LEFT, choice.key.code);
}

// Each rule is a ring of its values; the menu names a change and shows what it is given, so the
// game may keep a recording's rules. Backspace comes back to the item the page was opened from.
TEST(Menu, TheRulesGoRoundTheirValues)
{
    const Key left = {SpecialKey, GLUT_KEY_LEFT};
    const Key right = {SpecialKey, GLUT_KEY_RIGHT};
    struct RulesCase
    {
        const char* name;
        MatchRules shown;
        std::vector<Key> keys;
        MatchRules chosen;
    };
    // In MatchRules the first number is the rounds and the second the shots, where 0 stands for
    // unlimited. Rounds go from 5 on to 1, and shots from 10 on to 0 and then 3. In the last case
    // Up from the rounds row wraps round to the shots row.
    const RulesCase cases[] = {
        {"rounds, Enter", MatchRules{1, 0}, {enter}, MatchRules{3, 0}},
        {"rounds, Right past the last", MatchRules{5, 4}, {right}, MatchRules{1, 4}},
        {"rounds, Left before the first", MatchRules{1, 0}, {left}, MatchRules{5, 0}},
        {"shots, Right from unlimited", MatchRules{3, 0}, {down, right}, MatchRules{3, 3}},
        {"shots, Enter past the most", MatchRules{1, 10}, {down, enter}, MatchRules{1, 0}},
        {"shots, Left from the fewest", MatchRules{1, 3}, {down, left}, MatchRules{1, 0}},
        {"shots, Left from unlimited", MatchRules{1, 0}, {up, left}, MatchRules{1, 10}},
    };
    for (const RulesCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Menu menu;
        menu.Open(Settings());
        menu.Show(KeyBindings(), true, false, c.shown);
        bool chosen = false;
        PressAll(menu, {down, down, down, down, down, down, enter}, chosen);
        ASSERT_FALSE(chosen);
        EXPECT_EQ(std::string("Rounds: first to ") + std::to_string(c.shown.rounds),
                  menu.Items()[0]);
        EXPECT_EQ("Shots in flight: " + ShotsName(c.shown.shots), menu.Items()[1]);
        const MenuChoice choice = PressAll(menu, c.keys, chosen);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(MenuChoice::SetRules, choice.kind);
        EXPECT_TRUE(SameRules(c.chosen, choice.rules)) << FormatRules(choice.rules);
        PressAll(menu, {backspace}, chosen);
        EXPECT_EQ("Zarnok", menu.Title());
        EXPECT_EQ(6, menu.Selected());
    }
}

} // namespace
