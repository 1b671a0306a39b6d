#include "arena/Arena.h"

#include "arena/BulletList.h"
#include "arena/PodList.h"
#include "arena/RobotList.h"
#include "arena/WallList.h"
#include "assets/ObjList.h"
#include "geometry/FloorMirror.h"
#include "geometry/Matrix4.h"
#include "objects/Projectile.h"
#include "objects/Robot.h"
#include "objects/TransportPod.h"
#include "objects/Wall.h"

#include <GL/gl.h>

// Given in the arena's own frame, before the mirroring: keeps y <= 0, so nothing mirrored ever
// rises above the floor.
static const GLdouble floorClipPlane[4] = {0.0, -1.0, 0.0, 0.0};
static const GLfloat floorBlendColour[4] = {1.0f, 1.0f, 1.0f, 0.8f};
static const GLint mirrorStencilValue = 1;
static const GLuint mirrorStencilMask = 1;

Arena::Arena(const Vector3& position, const Vector3& facing, double tilt, const Bounds& footprint,
             const ObjList* model, double modelScale)
{
    Position = position;
    Place(facing, true, tilt, footprint, model, modelScale);
    Bullets = new BulletList();
    Robots = new RobotList();
    Pods = new PodList();
    Walls = new WallList();
}

// The bullet list deletes the bullets it owns; the other lists own none of their objects.
Arena::~Arena()
{
    delete Walls;
    delete Pods;
    delete Robots;
    delete Bullets;
}

void Arena::Update()
{
    Bullets->UpdateAll();
    Robots->UpdateAll();
    Robots->CollideWithBullets(*Bullets);
    Walls->CollideWithBullets(*Bullets);
    Pods->CollideWithBullets(*Bullets);
    Walls->CollideWithRobots(*Robots);
    Pods->CollideWithRobots(*Robots);
}

void Arena::AddWall(Wall* wall)
{
    Walls->Add(wall);
}

void Arena::AddPod(TransportPod* pod)
{
    Pods->Add(pod);
}

void Arena::AddRobot(Robot* robot)
{
    Robots->Add(robot);
}

void Arena::AddBullet(Projectile* bullet)
{
    Bullets->Add(bullet);
}

void Arena::Draw()
{
    DrawScene(false);
}

void Arena::DrawMaskingTheMirror()
{
    DrawScene(true);
}

bool Arena::MirrorStaysOnFloor()
{
    if (Model == nullptr || Model->GetVertexCount() != 4)
    {
        return false;
    }
    const Matrix4 turn = GetTurn();
    const double* v = Model->GetVertexArray();
    Vector3 floorFace[4];
    for (int corner = 0; corner < 4; corner++)
    {
        floorFace[corner] =
            Turned(turn, Vector3(v[3 * corner], v[3 * corner + 1], v[3 * corner + 2]));
    }
    // One box around them all: the walls span the field, so it is hardly larger than theirs.
    Box drawn;
    for (const Wall* wall : *Walls)
    {
        drawn.Include(wall->GetDrawnBox());
    }
    for (const TransportPod* pod : *Pods)
    {
        drawn.Include(pod->GetDrawnBox());
    }
    for (const Robot* robot : *Robots)
    {
        drawn.Include(robot->GetDrawnBox());
    }
    for (const Projectile* bullet : *Bullets)
    {
        drawn.Include(bullet->GetDrawnBox());
    }
    Matrix4 projection;
    Matrix4 modelView;
    glGetDoublev(GL_PROJECTION_MATRIX, projection.m);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView.m);
    Matrix4 floorPlace = IdentityMatrix();
    floorPlace.m[12] = Position.x;
    floorPlace.m[13] = Position.y;
    floorPlace.m[14] = Position.z;
    return MirrorImageStaysOnFloor(Multiply(projection, Multiply(modelView, floorPlace)), floorFace,
                                   drawn);
}

void Arena::DrawScene(bool maskMirror)
{
    const bool masked = maskMirror || !MirrorStaysOnFloor();
    glPushMatrix();
    glTranslatef(static_cast<float>(Position.x), static_cast<float>(Position.y),
                 static_cast<float>(Position.z));
    Bullets->GatherFlying();

    if (masked)
    {
        // Mark every pixel the floor covers, whatever stands in front of it.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, mirrorStencilValue, mirrorStencilMask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glDisable(GL_DEPTH_TEST);
        DrawFloorInPlace(true);
        glEnable(GL_DEPTH_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_EQUAL, mirrorStencilValue, mirrorStencilMask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    // The mirror image, only on the floor's pixels and only below the floor plane.
    glEnable(GL_CLIP_PLANE0);
    glClipPlane(GL_CLIP_PLANE0, floorClipPlane);
    // The mirroring turns every face's winding round, so what faces the viewer winds clockwise.
    glPushMatrix();
    glScalef(1.0f, -1.0f, 1.0f);
    glFrontFace(GL_CW);
    DrawLists();
    glFrontFace(GL_CCW);
    glPopMatrix();
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_STENCIL_TEST);

    // The floor over it at 80 percent; unlit, so untextured faces take the blend colour.
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glColor4fv(floorBlendColour);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawFloorInPlace(false);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);

    DrawLists();
    glPopMatrix();
}

// The arena's translation is already on the matrix, and its children are never drawn. The marking
// pass writes only stencil, so it draws the faces alone, without the floor's texture: on a
// software rasteriser sampling it there cost about as much as the whole blended floor pass. The
// floor is one face that the camera sees from above and from below, so neither of its draws culls.
void Arena::DrawFloorInPlace(bool shapeOnly) const
{
    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_CULL_FACE);
    glMultMatrixd(Rotation.m);
    glRotatef(static_cast<float>(Tilt), 1.0f, 0.0f, 0.0f);
    if (shapeOnly)
    {
        Model->DrawShape();
    }
    else
    {
        Model->Draw();
    }
    glPopAttrib();
    glPopMatrix();
}

void Arena::DrawLists()
{
    Walls->DrawAll();
    Pods->DrawAll();
    Robots->DrawAll();
    Bullets->DrawAll();
}
