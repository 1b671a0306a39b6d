#pragma once

// Fills the texture bound to GL_TEXTURE_2D with a BMP picture and its mipmaps. A picture that
// cannot be read leaves the texture empty; the game goes on.
void LoadTexture(const char* fileName);
