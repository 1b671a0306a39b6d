#pragma once

// The window's size when it opens; main sets the projection for it before the first reshape.
const int windowWidth = 640;
const int windowHeight = 480;

// GLUT initialisation and the game's one window.
void InitWindow(int* argc, char** argv);
// The OpenGL state every later drawing relies on, set once.
void InitRenderState();
// The viewport and projection for a window of this size; a zero side is taken as 1 so the
// projection stays valid.
void SetProjection(int width, int height);

// The game's window once it is open: its size as the last reshape gave it (asking GLUT each frame
// asks the X server), and full screen.
class GameWindow
{
public:
    GameWindow();

    // GLUT's reshape.
    void Reshape(int width, int height);
    // F11: full screen and back; the reshape that follows keeps the picture's aspect.
    void ToggleFullScreen();
    int Width() const { return ShownWidth; }
    int Height() const { return ShownHeight; }

private:
    struct Place
    {
        int x, y, width, height;
    };

    int ShownWidth;
    int ShownHeight;
    bool CoveringScreen;
    Place PlaceBeforeFullScreen;
};
