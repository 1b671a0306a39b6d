#include "display/ArenaView.h"

#include "assets/ObjList.h"
#include "display/DrawPlaced.h"
#include "display/FieldLight.h"
#include "display/LevelModels.h"
#include "geometry/FloorMirror.h"
#include "geometry/Matrix4.h"
#include "match/Level.h"

#include <GL/gl.h>
#include <cmath>

// Given in the arena's own frame, before the mirroring: keeps y <= 0, so nothing mirrored ever
// rises above the floor.
static const GLdouble floorClipPlane[4] = {0.0, -1.0, 0.0, 0.0};
static const GLfloat floorBlendColour[4] = {1.0f, 1.0f, 1.0f, 0.8f};
static const float fullBrightness = 1.0f;
static const GLint mirrorStencilValue = 1;
static const GLuint mirrorStencilMask = 1;

// An explosion spins about the vertical and grows with its timer, which runs to 1.
static const double explosionTimeEnd = 1.0;
static const double robotExplosionSpinDegrees = 7200.0;
static const double robotExplosionGrowth = 8.0;
static const double bulletExplosionSpinDegrees = 720.0;
static const double bulletExplosionGrowth = 2.0;

// A bullet's mark: its core and the outline round it, in pixels across, and their colours by the
// rover that fired it (blue, red).
static const float bulletCorePixels = 3.0f;
static const float bulletOutlinePixels = 7.0f;
static const GLfloat bulletCoreColours[2][3] = {{0.55f, 0.7f, 1.0f}, {1.0f, 0.55f, 0.45f}};
static const GLfloat bulletOutlineColours[2][3] = {{0.05f, 0.05f, 0.4f}, {0.4f, 0.03f, 0.03f}};

ArenaView::ArenaView(const LevelModels& models) : Models(models) {}

// The facing plays no part: an explosion turns about the vertical alone.
static void DrawSpunAndScaled(const SceneObject& object, const ObjList& model, double spinDegrees,
                              double scale)
{
    const Vector3 position = object.GetPosition();
    const float uniformScale = static_cast<float>(scale);
    glPushMatrix();
    glTranslatef(static_cast<float>(position.x), static_cast<float>(position.y),
                 static_cast<float>(position.z));
    glRotatef(static_cast<float>(spinDegrees), 0.0f, 1.0f, 0.0f);
    glRotatef(static_cast<float>(object.GetTilt()), 1.0f, 0.0f, 0.0f);
    glScalef(uniformScale, uniformScale, uniformScale);
    model.Draw();
    glPopMatrix();
}

// The box's corners turned and moved, into `into`.
static void IncludeTurned(const Box& box, const Matrix4& turn, const Vector3& offset, Box& into)
{
    Vector3 corners[8];
    const int count = box.GetCorners(corners);
    for (int i = 0; i < count; i++)
    {
        into.Include(Turned(turn, corners[i]) + offset);
    }
}

static Box PlacedBox(const SceneObject& object, const ObjList* model)
{
    Box drawn;
    if (model != nullptr)
    {
        IncludeTurned(model->GetExtent(), object.GetTurn(), object.GetPosition(), drawn);
    }
    return drawn;
}

// Around any spin of the model at up to the given scale.
static Box SpunAndScaledBox(const SceneObject& object, const ObjList* model, double largestScale)
{
    Box box;
    if (model == nullptr)
    {
        return box;
    }
    const double reach = model->GetRadius() * std::fabs(largestScale);
    const Vector3 position = object.GetPosition();
    box.Include(position - Vector3(reach, reach, reach));
    box.Include(position + Vector3(reach, reach, reach));
    return box;
}

Box ArenaView::DrawnBox(const Level& level, const MatchState& state) const
{
    // One box around them all: the walls span the field, so it is hardly larger than theirs.
    Box drawn;
    const WallList& walls = level.Field.GetWalls();
    for (int i = 0; i < walls.Count(); i++)
    {
        drawn.Include(PlacedBox(walls.Get(i), Models.Walls[i]));
    }
    const PodList& pods = level.Field.GetPods();
    for (int i = 0; i < pods.Count(); i++)
    {
        drawn.Include(PlacedBox(pods.Get(i), Models.Pods[i]));
    }
    for (int i = 0; i < state.Robots.Count(); i++)
    {
        const Robot& robot = state.Robots.Get(i);
        if (robot.IsExploding())
        {
            // At its largest, so the answer holds for the whole explosion.
            drawn.Include(
                SpunAndScaledBox(robot, Models.RobotExplosion,
                                 explosionTimeEnd * robot.GetModelScale() * robotExplosionGrowth));
        }
        else
        {
            drawn.Include(PlacedBox(robot, Models.Robots[i]));
        }
    }
    for (const Bullet& bullet : state.Bullets)
    {
        if (bullet.IsExploding())
        {
            drawn.Include(SpunAndScaledBox(bullet, Models.BulletExplosions[bullet.GetOwner()],
                                           bulletExplosionGrowth * explosionTimeEnd *
                                               bullet.GetModelScale()));
        }
        else
        {
            // The shot is round, so the box round any turn of it is about as tight as its turned
            // box, and many in flight cost no trigonometry.
            drawn.Include(SpunAndScaledBox(bullet, Models.Bullets[bullet.GetOwner()], 1.0));
        }
    }
    return drawn;
}

void ArenaView::SetBrightness(float brightness)
{
    if (brightness != Brightness)
    {
        Brightness = brightness;
        LightField(brightness);
    }
    if (Brightness != fullBrightness && Models.Floor != nullptr && Models.Floor->IsTextured())
    {
        DarkFloor.Of(Models.Floor->GetTextureId(), Brightness);
    }
}

void ArenaView::Draw(const Level& level, const MatchState& state)
{
    DrawScene(level, state, false);
}

void ArenaView::DrawMaskingTheMirror(const Level& level, const MatchState& state)
{
    DrawScene(level, state, true);
}

bool ArenaView::MirrorStaysOnFloor(const Level& level, const MatchState& state) const
{
    const ObjList* floor = Models.Floor;
    if (floor == nullptr || floor->GetVertexCount() != 4)
    {
        return false;
    }
    const Arena& arena = level.Field;
    const Matrix4 turn = arena.GetTurn();
    const double* v = floor->GetVertexArray();
    Vector3 floorFace[4];
    for (int corner = 0; corner < 4; corner++)
    {
        floorFace[corner] =
            Turned(turn, Vector3(v[3 * corner], v[3 * corner + 1], v[3 * corner + 2]));
    }
    const Box drawn = DrawnBox(level, state);
    Matrix4 projection;
    Matrix4 modelView;
    glGetDoublev(GL_PROJECTION_MATRIX, projection.m);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView.m);
    const Vector3 position = arena.GetPosition();
    Matrix4 floorPlace = IdentityMatrix();
    floorPlace.m[12] = position.x;
    floorPlace.m[13] = position.y;
    floorPlace.m[14] = position.z;
    return MirrorImageStaysOnFloor(Multiply(projection, Multiply(modelView, floorPlace)), floorFace,
                                   drawn);
}

void ArenaView::DrawScene(const Level& level, const MatchState& state, bool maskMirror)
{
    const bool masked = maskMirror || !MirrorStaysOnFloor(level, state);
    const Vector3 position = level.Field.GetPosition();
    glPushMatrix();
    glTranslatef(static_cast<float>(position.x), static_cast<float>(position.y),
                 static_cast<float>(position.z));
    // Nothing moves between the mirrored and the upright draw of a frame, so the flying bullets
    // are placed once for both.
    Flying.Clear();
    for (const Bullet& bullet : state.Bullets)
    {
        if (bullet.IsLive() && !bullet.IsExploding())
        {
            Flying.Add(bullet, *Models.Bullets[bullet.GetOwner()]);
        }
    }

    if (masked)
    {
        // Mark every pixel the floor covers, whatever stands in front of it.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, mirrorStencilValue, mirrorStencilMask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glDisable(GL_DEPTH_TEST);
        DrawFloorInPlace(level, true);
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
    DrawLists(level, state, false);
    glFrontFace(GL_CCW);
    glPopMatrix();
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_STENCIL_TEST);

    // The floor over it at 80 percent; unlit, so untextured faces take the blend colour. The
    // texture replaces the colour; a darkened field's floor is its darkened copy.
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glColor4f(floorBlendColour[0] * Brightness, floorBlendColour[1] * Brightness,
              floorBlendColour[2] * Brightness, floorBlendColour[3]);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawFloorInPlace(level, false);
    glEnable(GL_LIGHTING);
    glDisable(GL_BLEND);

    DrawLists(level, state, true);
    glPopMatrix();
}

// The arena's translation is already on the matrix. The marking pass writes only stencil, so it
// draws the faces alone, without the floor's texture: on a software rasteriser sampling it there
// cost about as much as the whole blended floor pass. The floor is one face that the camera sees
// from above and from below, so neither of its draws culls.
void ArenaView::DrawFloorInPlace(const Level& level, bool shapeOnly) const
{
    const Arena& arena = level.Field;
    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_CULL_FACE);
    glMultMatrixd(arena.GetRotation().m);
    glRotatef(static_cast<float>(arena.GetTilt()), 1.0f, 0.0f, 0.0f);
    if (shapeOnly)
    {
        Models.Floor->DrawShape();
    }
    else if (Brightness != fullBrightness && Models.Floor->IsTextured())
    {
        Models.Floor->DrawWithTexture(DarkFloor.Get());
    }
    else
    {
        Models.Floor->Draw();
    }
    glPopAttrib();
    glPopMatrix();
}

// The flying bullets go out in one draw per model once the explosions are drawn; all of them are
// opaque and depth-tested, so the order changes nothing on screen.
void ArenaView::DrawLists(const Level& level, const MatchState& state, bool upright) const
{
    const WallList& walls = level.Field.GetWalls();
    for (int i = 0; i < walls.Count(); i++)
    {
        DrawPlaced(walls.Get(i), *Models.Walls[i]);
    }
    const PodList& pods = level.Field.GetPods();
    for (int i = 0; i < pods.Count(); i++)
    {
        DrawPlaced(pods.Get(i), *Models.Pods[i]);
    }
    for (int i = 0; i < state.Robots.Count(); i++)
    {
        const Robot& robot = state.Robots.Get(i);
        if (robot.IsAlive() && !robot.IsExploding())
        {
            DrawPlaced(robot, *Models.Robots[i]);
        }
        else if (robot.IsExploding())
        {
            const double t = robot.GetExplosionTime();
            DrawSpunAndScaled(robot, *Models.RobotExplosion, t * robotExplosionSpinDegrees,
                              t * robot.GetModelScale() * robotExplosionGrowth);
        }
    }
    for (const Bullet& bullet : state.Bullets)
    {
        if (bullet.IsExploding())
        {
            const double t = bullet.GetExplosionTime();
            DrawSpunAndScaled(bullet, *Models.BulletExplosions[bullet.GetOwner()],
                              t * bulletExplosionSpinDegrees,
                              bulletExplosionGrowth * t * bullet.GetModelScale());
        }
    }
    if (upright && Marked)
    {
        DrawBulletMarks(state);
    }
    else
    {
        Flying.Draw();
    }
}

// Each mark stands at the middle of its bullet's model, depth-tested, so a wall or a rover in front
// hides it. The outline writes no depth, so the core drawn on it at the same depth still shows.
void ArenaView::DrawBulletMarks(const MatchState& state) const
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POINT_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_POINT_SMOOTH);
    for (int pass = 0; pass < 2; pass++)
    {
        const bool outline = pass == 0;
        glDepthMask(outline ? GL_FALSE : GL_TRUE);
        glPointSize(outline ? bulletOutlinePixels : bulletCorePixels);
        glBegin(GL_POINTS);
        for (const Bullet& bullet : state.Bullets)
        {
            if (!bullet.IsLive() || bullet.IsExploding())
            {
                continue;
            }
            const int owner = bullet.GetOwner() == 0 ? 0 : 1;
            glColor3fv(outline ? bulletOutlineColours[owner] : bulletCoreColours[owner]);
            const Box extent = Models.Bullets[bullet.GetOwner()]->GetExtent();
            const Vector3 middle = (extent.low + extent.high) * 0.5;
            const Vector3 at = bullet.GetPosition() + Turned(bullet.GetTurn(), middle);
            glVertex3d(at.x, at.y, at.z);
        }
        glEnd();
    }
    glPopAttrib();
}
