#pragma once

// Opens the game's window once per test process, with the game's render state and projection, so
// GL tests draw into a real context on the X server `make test` provides.
void InitGlTestContext();

// Reads the back buffer pixel at (x, y), counted from the bottom left, as 8-bit RGBA.
struct Pixel
{
    unsigned char r;
    unsigned char g;
    unsigned char b;
    unsigned char a;
};
Pixel ReadPixel(int x, int y);
