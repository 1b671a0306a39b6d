#pragma once

// A colour as glColor4f takes it.
struct Colour
{
    float r, g, b, a;
};
