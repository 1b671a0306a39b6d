#pragma once

// A copy of a texture with every level darkened, drawn in its place with GL_REPLACE: on a
// software rasteriser darkening the texture by GL_MODULATE instead costs a multiply on each of
// its pixels, which over the floor is a tenth of a frame that only clears.
class DarkenedTexture
{
public:
    // The copy of the texture at the brightness, made again when either changed. A texture with
    // no level gives a copy with none, which draws as the texture would: not at all.
    unsigned int Of(unsigned int source, float brightness);
    // The copy last made.
    unsigned int Get() const { return Texture; }

private:
    unsigned int Texture = 0;
    unsigned int Source = 0;
    float Brightness = -1.0f;
};
