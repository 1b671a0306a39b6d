#include "assets/Texture.h"

void LoadTexture(const char*) {}
