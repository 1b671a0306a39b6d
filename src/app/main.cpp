#include "app/CommandLine.h"
#include "app/ComputerOpponent.h"
#include "app/DataRoot.h"
#include "app/FrameLoop.h"
#include "app/Game.h"
#include "app/KeyBindings.h"
#include "app/NetworkMatch.h"
#include "app/Playback.h"
#include "app/Window.h"
#include "assets/FilePath.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // Every console line goes out as it is written, so a log the output is sent to keeps it even
    // when the game is killed. Standard error is unbuffered already.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    const CommandLine commandLine = ParseCommandLine(&argc, argv);
    const std::string dataRoot = FindDataRoot();
    SetDataRoot(dataRoot);
    if (IsNetworkCommandLine(commandLine))
    {
        PrepareNetworkMatch(commandLine);
    }
    else
    {
        StartPlayback(commandLine);
    }
    InitWindow(&argc, argv);
    InitRenderState();
    Reshape(windowWidth, windowHeight);
    // Lives until the program ends, however it ends.
    game = new Game();
    game->SetClassic(commandLine.classic);
    toggleSound = ToggleGameSound;
    InitKeyBindings();
    // A recording keeps the default keys of what was pressed, so it plays under the defaults.
    const bool replaying = commandLine.replayPath != nullptr ||
                           commandLine.timedemoPath != nullptr || commandLine.demo;
    if (commandLine.keysPath != nullptr && !replaying)
    {
        ReadKeysFile(commandLine.keysPath, true);
    }
    else if (!replaying)
    {
        ReadKeysFile(DefaultKeysFile(), false);
    }
    game->GetHud().SetHelp(ControlsText());
    if (IsNetworkCommandLine(commandLine))
    {
        StartNetworkMatch();
    }
    // Every key is tracked down and up, and held keys repeat on the game's own ticks; the X
    // server's repeats are passed over (see InitWindow).
    glutKeyboardFunc(KeyDown);
    glutKeyboardUpFunc(KeyUp);
    glutSpecialFunc(SpecialKeyDown);
    glutSpecialUpFunc(SpecialKeyUp);
    if (commandLine.computer)
    {
        StartComputerOpponent(commandLine.computerLevel,
                              commandLine.replayPath != nullptr || commandLine.demo);
    }
    glutReshapeFunc(Reshape);
    // One callback for both, so a frame is drawn only when the tick says one is due.
    glutIdleFunc(IdleTick);
    glutDisplayFunc(IdleTick);
    // Last before the loop: the sound's opening keeps standard error quiet while it finds a
    // device, so nothing else may write there meanwhile. A timedemo measures the drawing alone,
    // so it never opens a sound device.
    if (commandLine.timedemoPath == nullptr)
    {
        game->OpenSound(dataRoot, commandLine.mute);
    }
    glutMainLoop();
    return 0;
}
