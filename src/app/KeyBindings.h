#pragma once

#include "match/MatchInput.h"
#include "match/Recording.h"

#include <cstdio>
#include <string>
#include <vector>

// A key as GLUT reports it: an ordinary key's 8-bit code, or a special key's GLUT code.
struct Key
{
    KeyKind kind;
    int code;
};

bool SameKey(const Key& a, const Key& b);

// The binding table's rows: each rover's five buttons, then the camera's moves. A row's place is
// its index; the keys a player may rebind.
const int roverRows = 10;
const int rowsPerRover = 5;
const int cameraRows = 6;
const int bindingRows = roverRows + cameraRows;

bool IsRoverRow(int row);
int RoverOfRow(int row);
RobotCommand ButtonOfRow(int row);
bool IsCameraRow(int row);
// The camera row's move: degrees of pitch and yaw, units of zoom.
void CameraMoveOfRow(int row, double& pitch, double& yaw, float& zoom);
// "rover1-fire", as a keys file names the row.
const char* RowName(int row);

// Which key drives which row: the defaults, then a keys file's lines over them. Read once, before
// the game starts; everything after only looks keys up.
class KeyBindings
{
public:
    KeyBindings();

    // The keys file's bindings over the defaults, its lines taken together so that two rows can
    // trade keys; a bad line, or one that would leave a key with two rows, is reported on stderr
    // with the file and line and leaves that row's default; past twenty such lines only their
    // count is. A missing file that was not named is no fault; any other that cannot be read, a
    // FIFO, a device, a folder or a file too large for one included, is named in one line and
    // leaves the defaults. False only when a named file cannot be read.
    bool Read(const std::string& path, bool named);
    // A keys file's bytes, read as Read reads them, its faults reported to `messages`.
    void ReadText(const std::string& path, const std::string& contents, std::FILE* messages);

    // The key for the row; a row that had it already takes the row's old key, so two controls
    // trade keys and no key ever drives two.
    void Rebind(int row, const Key& key);
    // The keys file with every row that is not on its default key, in the file's own format, so
    // that a rebinding and a hand edit agree; the file's other lines (comments, the pads') stay.
    // False, after one line on stderr, when it cannot be written.
    bool Write(const std::string& path) const;

    // The row the key drives, or -1.
    int RowOf(const Key& key) const;
    Key KeyOf(int row) const { return Keys[row]; }
    // The controls in force, a line each, for F1's help.
    std::vector<std::string> ControlsText() const;

private:
    Key Keys[bindingRows];
};

// A keys file's value that names pad inputs instead of a key: "pad:a", "pad:a pad:righttrigger".
// The pad layout reads those; the key bindings pass them over.
extern const char* const padBindingPrefix;
bool IsPadBinding(const std::string& value);

// $XDG_CONFIG_HOME/zarnok/keys.conf, else ~/.config/zarnok/keys.conf.
std::string DefaultKeysFile();
// How a keys file and the help name a key: "q", "space", "hash", "up", "f6".
std::string KeyName(const Key& key);
// A letter as the key would give it with Caps Lock off: upper case only with Shift.
int UnlockedLetter(int key, bool shift);
