/*
 * Compiles a draw into one display list; a GL context must be current from construction through
 * destruction.
 */
#include "support/SceneReplay.h"

#include <GL/gl.h>

SceneReplay::SceneReplay(const std::function<void()>& draw) : List(glGenLists(1))
{
    glNewList(List, GL_COMPILE_AND_EXECUTE);
    draw();
    glEndList();
}

SceneReplay::~SceneReplay()
{
    glDeleteLists(List, 1);
}

void SceneReplay::Replay() const
{
    glCallList(List);
}
