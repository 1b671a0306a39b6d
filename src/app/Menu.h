#pragma once

#include "app/KeyBindings.h"
#include "app/Settings.h"

#include <string>
#include <vector>

// What a player chose in the menu.
struct MenuChoice
{
    enum Kind
    {
        None,
        Play,
        ToggleSound,
        ToggleFullScreen,
        Rebind,
        SetRules,
        Quit
    };
    Kind kind = None;
    // For Play: the way to play, with the level, the port or the address chosen.
    PlayMode mode = PlayMode::TwoPlayers;
    ComputerLevel level = defaultComputerLevel;
    int port = 0;
    std::string address;
    // For Rebind: the row and the key pressed for it.
    int row = -1;
    Key key = {OrdinaryKey, 0};
    // For SetRules: the rules with the one item changed.
    MatchRules rules;
};

// The front door: every way to play, as pages of items driven by the keyboard. Up and Down move,
// Enter chooses, Backspace goes back a page (or takes back a typed character); a port and an
// address are typed in place, a control is rebound by pressing its new key, and a rule goes to its
// next value with Enter or Right and back with Left. It knows nothing of
// the game: it says what was chosen, and shows what it is given.
class Menu
{
public:
    Menu();

    // Opens on the main page at the item of the last way to play.
    void Open(const Settings& settings);
    void Close() { Shown = false; }
    bool IsOpen() const { return Shown; }

    // A key while the menu is open; true when it chose something.
    bool Press(const Key& key, MenuChoice& choice);

    // A line under the items until the next choice: why the last one failed, or where to join.
    void SetMessage(const std::string& message) { Message = message; }
    // The controls page's lines, the switches' states and the rules' values are read from these.
    void Show(const KeyBindings& bindings, bool sound, bool fullScreen, const MatchRules& rules);

    // What the display draws: a title, the page's items, and the message.
    const std::string& Title() const;
    std::vector<std::string> Items() const;
    int Selected() const { return Cursor; }
    const std::string& GetMessage() const { return Message; }

private:
    enum class Page
    {
        Main,
        Computer,
        Host,
        Join,
        Controls,
        Rules
    };

    int ItemCount() const;
    bool Choose(MenuChoice& choice);
    void Back();
    void Type(char c);
    void GoTo(Page page, int cursor);
    MatchRules ChangedRules(int by) const;

    Page Current = Page::Main;
    int Cursor = 0;
    bool Shown = false;
    // The control waiting for its new key, or -1.
    int Rebinding = -1;
    std::string PortText;
    std::string AddressText;
    std::string Message;
    std::vector<std::string> ControlLines;
    bool SoundOn = true;
    bool FullScreenOn = false;
    MatchRules RulesShown;
    ComputerLevel LastLevel = defaultComputerLevel;
};
