/*
 * Scales the clear colour, the diffuse and specular colours of light 0 and the global ambient by
 * one brightness, so background and lit surfaces darken together. It only sets GL state: the
 * background follows at the next clear, the surfaces when they are next drawn lit.
 */
#include "display/FieldLight.h"

#include <GL/gl.h>

static const float backgroundColour[3] = {1.0f, 1.0f, 1.0f};
static const float lightDiffuse[3] = {1.0f, 1.0f, 1.0f};
static const float lightSpecular[3] = {0.1f, 0.1f, 0.1f};
// GL's own default; a darkened field darkens it too, or the shadowed sides would stay as they are.
static const float ambient[3] = {0.2f, 0.2f, 0.2f};

static void SetScaled(const float colour[3], float brightness, GLfloat scaled[4])
{
    for (int i = 0; i < 3; i++)
    {
        scaled[i] = colour[i] * brightness;
    }
    // Alpha is left out of the scaling.
    scaled[3] = 1.0f;
}

void LightField(float brightness)
{
    GLfloat colour[4];
    SetScaled(backgroundColour, brightness, colour);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    SetScaled(lightDiffuse, brightness, colour);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, colour);
    SetScaled(lightSpecular, brightness, colour);
    glLightfv(GL_LIGHT0, GL_SPECULAR, colour);
    SetScaled(ambient, brightness, colour);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, colour);
}
