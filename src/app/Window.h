#pragma once

// The window's size when it opens; main sets the projection for it before the first reshape.
const int windowWidth = 640;
const int windowHeight = 480;

// GLUT initialisation and the game's one window.
void InitWindow(int* argc, char** argv);
// The OpenGL state every later drawing relies on, set once.
void InitRenderState();
// The GLUT reshape callback; a zero side is taken as 1 so the projection stays valid.
void Reshape(int width, int height);
// F11: full screen and back; the reshape that follows keeps the picture's aspect.
void ToggleFullScreen();
// The window's size in pixels, as the last reshape gave it.
int ShownWidth();
int ShownHeight();
