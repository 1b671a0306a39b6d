/*
 * Turns key presses into menu navigation and, at some of them, into a choice for the caller to
 * carry out. Open puts the cursor on the last way to play, Press takes each key, and Choose acts
 * on the item under the cursor, either moving to another page or filling the choice. The switches,
 * rules and control lines are copies taken by Show; a choice does not change them, so the caller
 * has to apply it and call Show again before the new values are drawn.
 */
#include "app/Menu.h"

#include "net/Connection.h"

#include <GL/freeglut.h>

static const int enterKey = 13;
static const int backspaceKey = 8;
static const int deleteKey = 127;
static const std::size_t longestTyped = 64;

// The positions are used as numbers in ItemOfMode, Choose, Back and the constants below, so moving
// an item means changing all of them.
static const char* const mainItems[] = {"Two players at this keyboard",
                                        "Against the computer",
                                        "Host a network match",
                                        "Join a network match",
                                        "Watch the demo",
                                        "Controls",
                                        "Match rules",
                                        "Sound",
                                        "Full screen",
                                        "Quit"};
static const int mainItemCount = 10;
static const int controlsItem = 5;
static const int rulesItem = 6;
static const int soundItem = 7;
static const int fullScreenItem = 8;
static const int quitItem = 9;
static const int roundsRow = 0;
static const int rulesRowCount = 2;
// Must stay in ComputerLevel's order: Choose casts the cursor straight to a level, and the level
// page opens at the last level's value.
static const char* const levelItems[] = {"Easy", "Normal", "Hard"};

static const std::string mainTitle = "Zarnok";
static const std::string computerTitle = "Against the computer";
static const std::string hostTitle = "Host a network match: the port, then Enter";
static const std::string joinTitle = "Join a network match: HOST[:PORT], then Enter";
static const std::string controlsTitle = "Controls: Enter, then the new key";
static const std::string rebindTitle = "Press the new key";
// The other side of a network match is never asked for its rules, so both play by the first ones.
static const std::string rulesTitle = "Match rules, for all but network matches";

// The main page's item for each way to play.
static int ItemOfMode(PlayMode mode)
{
    switch (mode)
    {
    case PlayMode::TwoPlayers:
        return 0;
    case PlayMode::Computer:
        return 1;
    case PlayMode::Host:
        return 2;
    case PlayMode::Join:
        return 3;
    case PlayMode::Demo:
        return 4;
    }
    return 0;
}

Menu::Menu() {}

// Drops any half-done rebinding and refills the typed fields from the settings. Message is kept,
// so a reason set before the menu opens still shows.
void Menu::Open(const Settings& settings)
{
    Shown = true;
    Rebinding = -1;
    PortText = std::to_string(settings.hostPort);
    AddressText = settings.joinAddress;
    LastLevel = settings.computerLevel;
    GoTo(Page::Main, ItemOfMode(settings.mode));
}

void Menu::GoTo(Page page, int cursor)
{
    Current = page;
    Cursor = cursor;
}

void Menu::Show(const KeyBindings& bindings, bool sound, bool fullScreen, const MatchRules& rules)
{
    RulesShown = rules;
    // Built anew on each call. Before the first one the list is empty, and the controls page has
    // no rows.
    ControlLines.clear();
    for (int row = 0; row < bindingRows; row++)
    {
        ControlLines.push_back(std::string(RowName(row)) + ":  " + KeyName(bindings.KeyOf(row)));
    }
    SoundOn = sound;
    FullScreenOn = fullScreen;
}

// Must agree with the number of lines Items returns for the same page, because the cursor wraps by
// this count.
int Menu::ItemCount() const
{
    switch (Current)
    {
    case Page::Main:
        return mainItemCount;
    case Page::Computer:
        return 3;
    case Page::Host:
    case Page::Join:
        return 1;
    case Page::Controls:
        return static_cast<int>(ControlLines.size());
    case Page::Rules:
        return rulesRowCount;
    }
    return 0;
}

const std::string& Menu::Title() const
{
    switch (Current)
    {
    case Page::Computer:
        return computerTitle;
    case Page::Host:
        return hostTitle;
    case Page::Join:
        return joinTitle;
    case Page::Controls:
        return Rebinding >= 0 ? rebindTitle : controlsTitle;
    case Page::Rules:
        return rulesTitle;
    case Page::Main:
        break;
    }
    return mainTitle;
}

std::vector<std::string> Menu::Items() const
{
    std::vector<std::string> items;
    switch (Current)
    {
    case Page::Main:
        for (int item = 0; item < mainItemCount; item++)
        {
            std::string text = mainItems[item];
            if (item == soundItem)
            {
                text += SoundOn ? ": on" : ": off";
            }
            else if (item == fullScreenItem)
            {
                text += FullScreenOn ? ": on" : ": off";
            }
            items.push_back(text);
        }
        break;
    case Page::Computer:
        items.assign(levelItems, levelItems + 3);
        break;
    case Page::Host:
        items.push_back("Port: " + PortText + "_");
        break;
    case Page::Join:
        items.push_back("Address: " + AddressText + "_");
        break;
    case Page::Controls:
        items = ControlLines;
        break;
    case Page::Rules:
        items.push_back("Rounds: first to " + std::to_string(RulesShown.rounds));
        items.push_back("Shots in flight: " + ShotsName(RulesShown.shots));
        break;
    }
    return items;
}

// On the typing pages each press removes one character, and only an empty field leads back to the
// main page: with port 4000 the fifth press leaves.
void Menu::Back()
{
    if (Current == Page::Host && !PortText.empty())
    {
        PortText.pop_back();
        return;
    }
    if (Current == Page::Join && !AddressText.empty())
    {
        AddressText.pop_back();
        return;
    }
    if (Current != Page::Main)
    {
        const int item = Current == Page::Computer ? 1
                         : Current == Page::Host   ? 2
                         : Current == Page::Join   ? 3
                         : Current == Page::Rules  ? rulesItem
                                                   : controlsItem;
        GoTo(Page::Main, item);
    }
}

void Menu::Type(char c)
{
    std::string& text = Current == Page::Host ? PortText : AddressText;
    // A port takes digits only; an address takes printable ASCII without the space. Codes from 127
    // up fail whether char is signed or not, since they turn negative or stay too large.
    const bool allowed = Current == Page::Host ? (c >= '0' && c <= '9') : (c > ' ' && c < 127);
    if (allowed && text.size() < longestTyped)
    {
        text += c;
    }
}

// True means the choice is complete. False means the page changed, a rebinding began, or Message
// tells what was wrong; the choice may then be partly filled, as on the join page where the port
// is set before the parse, so it is to be read only on true.
bool Menu::Choose(MenuChoice& choice)
{
    choice = MenuChoice();
    switch (Current)
    {
    case Page::Main:
        switch (Cursor)
        {
        case 0:
            choice.kind = MenuChoice::Play;
            choice.mode = PlayMode::TwoPlayers;
            return true;
        case 1:
            GoTo(Page::Computer, static_cast<int>(LastLevel));
            return false;
        case 2:
            GoTo(Page::Host, 0);
            return false;
        case 3:
            GoTo(Page::Join, 0);
            return false;
        case 4:
            choice.kind = MenuChoice::Play;
            choice.mode = PlayMode::Demo;
            return true;
        case controlsItem:
            GoTo(Page::Controls, 0);
            return false;
        case rulesItem:
            GoTo(Page::Rules, roundsRow);
            return false;
        case soundItem:
            choice.kind = MenuChoice::ToggleSound;
            return true;
        case fullScreenItem:
            choice.kind = MenuChoice::ToggleFullScreen;
            return true;
        case quitItem:
            choice.kind = MenuChoice::Quit;
            return true;
        default:
            return false;
        }
    case Page::Computer:
        choice.kind = MenuChoice::Play;
        choice.mode = PlayMode::Computer;
        choice.level = static_cast<ComputerLevel>(Cursor);
        return true;
    case Page::Host:
        if (!ParsePort(PortText.c_str(), choice.port))
        {
            Message = "'" + PortText + "' is not a port (1 to 65535)";
            return false;
        }
        choice.kind = MenuChoice::Play;
        choice.mode = PlayMode::Host;
        return true;
    case Page::Join:
    {
        std::string host;
        choice.port = defaultPort;
        if (!ParseHostAndPort(AddressText.c_str(), host, choice.port))
        {
            Message = "'" + AddressText + "' is not HOST or HOST:PORT";
            return false;
        }
        choice.kind = MenuChoice::Play;
        choice.mode = PlayMode::Join;
        // The text goes out whole, with its port if it has one.
        choice.address = AddressText;
        return true;
    }
    case Page::Controls:
        // Nothing is chosen yet: the next key given to Press is taken for this row.
        Rebinding = Cursor;
        return false;
    case Page::Rules:
        choice.kind = MenuChoice::SetRules;
        choice.rules = ChangedRules(1);
        return true;
    }
    return false;
}

// The rules with the item under the cursor a value further (by 1) or back (by -1), round the
// ends: rounds 1, 3, 5; shots unlimited, then 3 to 10.
MatchRules Menu::ChangedRules(int by) const
{
    MatchRules rules = RulesShown;
    if (Cursor == roundsRow)
    {
        int index = 0;
        while (index < roundChoiceCount && roundChoices[index] != rules.rounds)
        {
            index++;
        }
        // A round count that is not among the choices counts as the first: with 1, 3, 5 and a
        // current 4, a step forward gives 3 and a step back gives 5.
        index = index == roundChoiceCount ? 0 : index;
        rules.rounds = roundChoices[(index + by + roundChoiceCount) % roundChoiceCount];
        return rules;
    }
    // Unlimited stands before the fewest, as one more value in the ring.
    const int values = mostShots - fewestShots + 2;
    // With 3 to 10 shots the ring has 9 values: unlimited is 0, 3 shots is 1 and 10 shots is 8.
    const int index = rules.shots == unlimitedShots ? 0 : rules.shots - fewestShots + 1;
    // Adding values keeps a step back from going negative: from unlimited, (0 - 1 + 9) % 9 = 8,
    // which is 10 shots; from 10 forward, (8 + 1 + 9) % 9 = 0, unlimited again.
    const int next = (index + by + values) % values;
    rules.shots = next == 0 ? unlimitedShots : fewestShots + next - 1;
    return rules;
}

// The order of the tests matters: a waiting rebinding takes the key before anything else, then
// special keys are dealt with, and what is left is treated as characters.
bool Menu::Press(const Key& key, MenuChoice& choice)
{
    if (Rebinding >= 0)
    {
        // The keys the game keeps for itself cannot be a control's.
        const bool gameKey =
            key.kind == SpecialKey &&
            (key.code <= GLUT_KEY_F5 || key.code == GLUT_KEY_F10 || key.code == GLUT_KEY_F11);
        const bool menuKey =
            key.kind == OrdinaryKey && (key.code == enterKey || key.code == backspaceKey);
        // GLUT numbers the function keys from 1, so the test against GLUT_KEY_F5 covers F1 to F5.
        // A refused key also ends the wait, with no choice made.
        if (gameKey || menuKey)
        {
            Rebinding = -1;
            return false;
        }
        choice = MenuChoice();
        choice.kind = MenuChoice::Rebind;
        choice.row = Rebinding;
        choice.key = key;
        Rebinding = -1;
        return true;
    }
    // Has to come before the general branch for special keys, which would return false for Left
    // and Right.
    if (key.kind == SpecialKey && Current == Page::Rules &&
        (key.code == GLUT_KEY_LEFT || key.code == GLUT_KEY_RIGHT))
    {
        choice = MenuChoice();
        choice.kind = MenuChoice::SetRules;
        choice.rules = ChangedRules(key.code == GLUT_KEY_RIGHT ? 1 : -1);
        Message.clear();
        return true;
    }
    // Every special key still here returns in this branch, because its code can equal a
    // character's: GLUT_KEY_F8 is 8, the same as Backspace, and would otherwise act as one.
    if (key.kind == SpecialKey)
    {
        const int count = ItemCount();
        if (key.code == GLUT_KEY_UP && count > 0)
        {
            // Adding count keeps the top row from going to -1: on the main page (0 + 10 - 1) % 10
            // = 9, the last item.
            Cursor = (Cursor + count - 1) % count;
        }
        else if (key.code == GLUT_KEY_DOWN && count > 0)
        {
            Cursor = (Cursor + 1) % count;
        }
        return false;
    }
    if (key.code == enterKey)
    {
        const bool chosen = Choose(choice);
        // Cleared only on success, since a failed Choose has just put its reason there.
        if (chosen)
        {
            Message.clear();
        }
        return chosen;
    }
    if (key.code == backspaceKey || key.code == deleteKey)
    {
        Back();
        return false;
    }
    if (Current == Page::Host || Current == Page::Join)
    {
        Type(static_cast<char>(key.code));
    }
    return false;
}
