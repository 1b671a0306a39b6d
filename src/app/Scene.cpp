/*
 * Builds the starting level and then steps and draws it through the arena. Each setup function
 * holds its objects' numbers as constants, loads their models and creates them; robots, pods and
 * walls are handed to the arena, while the guns are reached through their own globals. InitScene
 * has to run before StepScene, and its order matters: the arena takes in what later steps build,
 * and the guns need the robots as owners. A model that LoadModelOrExit cannot load ends the
 * program.
 */
#include "app/Scene.h"

#include "arena/Arena.h"
#include "assets/DxfReader.h"
#include "assets/Material.h"
#include "assets/ObjList.h"
#include "objects/Robot.h"
#include "objects/TransportPod.h"
#include "objects/VulcanBullet.h"
#include "objects/Wall.h"

#include <cstdio>
#include <cstdlib>

// The whole level: every object the game starts with, its place, colours, footprint and model
// file, built in the order InitScene calls the setup functions below.

Arena* arena = nullptr;
// These stay null until InitScene has run. Each gun is tied to the robot of the same number.
Robot* robot1 = nullptr;
Robot* robot2 = nullptr;
VulcanBullet* gun1 = nullptr;
VulcanBullet* gun2 = nullptr;

// The reader has already said which file it could not read; the failure line, where there is
// one, says who needed it. Its %s, if any, is the file. Nothing can be drawn without the model.
static ObjList* LoadModelOrExit(const char* modelFile, const Material* material,
                                const char* failureLine)
{
    ObjList* model = LoadDxfModel(modelFile, material);
    if (model == nullptr)
    {
        // Pods and walls pass null here, which leaves the reader's own message as the only one.
        if (failureLine != nullptr)
        {
            std::fprintf(stderr, failureLine, modelFile);
        }
        std::exit(-1);
    }
    return model;
}

// Runs first, since the robots, pods and walls are all added to the arena made here.
static void InitArena()
{
    static const char* const modelFile = "data\\arena.dxf";
    static const char* const failureLine = "InitArena could not find or open : %s\n";
    static const float diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    static const float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The arena lies at y -5, ten below the rovers, pods and walls, which are all placed at y 5.
    static const Vector3 position(0.0, -5.0, 0.0);
    // Turns the model's +z up, so the arena model is drawn with z as its vertical axis.
    static const Vector3 facing(0.0, 1.0, 0.0);
    static const double tilt = 0.0;
    // The numbers are the lowest and highest x, then the lowest and highest z. This footprint
    // stops 10 short of the side walls at x -60 and 60, and 5 short of the end walls at z -30 and
    // 30.
    static const Bounds footprint(-50.0, 50.0, -25.0, 25.0);
    static const double modelScale = 1.0;

    ObjList* model = LoadModelOrExit(modelFile, new Material(diffuse, specular), failureLine);
    arena = new Arena(position, facing, tilt, footprint, model, modelScale);
}

// Both rovers share the footprint, scale, hit points, starting velocity and explosion model;
// place, facing, colours and name are their own. Needs the arena, which takes both in at the end.
static void InitRobot()
{
    static const char* const modelFile = "data\\rover.dxf";
    static const char* const failureLine = "InitRobot could not find or load file : %s\n";
    static const char* const explosionFile = "data\\vulcanbulletexplosion.dxf";
    static const float explosionDiffuse[4] = {0.75f, 1.0f, 1.0f, 0.5f};
    static const float explosionSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    static const double tilt = 0.0;
    // A footprint is measured from the object's position: Rover 1 at x -25 covers x from -30 to
    // -20 and z from -5 to 5.
    static const Bounds footprint(-5.0, 5.0, -5.0, 5.0);
    static const double modelScale = 1.0;
    static const Vector3 velocity(0.0, 0.0, 0.0);
    static const int hitPoints = 200;

    static const float rover1Diffuse[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    static const float rover1Specular[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // The rovers start level with each other, 25 to either side of the divider, and face each
    // other across it: Rover 1 looks along +x, Rover 2 along -x.
    static const Vector3 rover1Position(-25.0, 5.0, 0.0);
    static const Vector3 rover1Facing(1.0, 0.0, 0.0);
    static const char* const rover1Name = "Rover 1";

    static const float rover2Diffuse[4] = {1.0f, 0.5f, 0.5f, 1.0f};
    static const float rover2Specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const Vector3 rover2Position(25.0, 5.0, 0.0);
    static const Vector3 rover2Facing(-1.0, 0.0, 0.0);
    static const char* const rover2Name = "Rover 2";

    // Not tested here: the guns read the same file next and stop the program if it is missing.
    ObjList* explosionModel =
        LoadDxfModel(explosionFile, new Material(explosionDiffuse, explosionSpecular));

    // Each robot has a model of its own, read from the same file, so each keeps its colours.
    ObjList* rover1Model =
        LoadModelOrExit(modelFile, new Material(rover1Diffuse, rover1Specular), failureLine);
    robot1 = new Robot(rover1Position, rover1Facing, tilt, footprint, rover1Model, explosionModel,
                       modelScale, velocity, hitPoints, rover1Name);
    ObjList* rover2Model =
        LoadModelOrExit(modelFile, new Material(rover2Diffuse, rover2Specular), failureLine);
    robot2 = new Robot(rover2Position, rover2Facing, tilt, footprint, rover2Model, explosionModel,
                       modelScale, velocity, hitPoints, rover2Name);

    // Rover 1 goes in first, so the arena receives the rovers in the order of their numbers.
    arena->AddRobot(robot1);
    arena->AddRobot(robot2);
}

// Both models of one gun, bullet first, in that gun's colours.
static VulcanBullet* MakeGun(const float bulletDiffuse[4], const float bulletSpecular[4],
                             const float explosionDiffuse[4], const float explosionSpecular[4],
                             Robot* owner)
{
    static const Vector3 bulletFacing(0.0, 1.0, 0.0);
    // A bullet's footprint is one unit square, a tenth of a rover's 10 units each way.
    static const Bounds bulletBounds(-0.5, 0.5, -0.5, 0.5);
    static const char* const bulletFile = "data\\vulcanbullet.dxf";
    static const char* const bulletFailureLine =
        "Error in VulcanBullet::LoadModel - VulcanBulletObjList\n";
    static const char* const explosionFile = "data\\vulcanbulletexplosion.dxf";
    static const char* const explosionFailureLine =
        "Error in VulcanBullet::LoadModel - VulcanBulletExplosionObjList\n";

    ObjList* bulletModel =
        LoadModelOrExit(bulletFile, new Material(bulletDiffuse, bulletSpecular), bulletFailureLine);
    // Up to hundreds fly at once, each drawn twice a frame.
    bulletModel->ShareCorners();
    // The explosion file is read again for each gun because the colours come with the model:
    // gun1's explosion is orange, gun2's blue.
    ObjList* explosionModel = LoadModelOrExit(
        explosionFile, new Material(explosionDiffuse, explosionSpecular), explosionFailureLine);
    return new VulcanBullet(bulletFacing, bulletBounds, bulletModel, explosionModel, owner);
}

// Has to follow InitRobot: the owners are passed by their present value, so guns made earlier
// would be given null.
static void InitGuns()
{
    static const float gun1BulletDiffuse[4] = {1.0f, 1.0f, 0.2f, 0.5f};
    static const float gun1BulletSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};
    static const float gun1ExplosionDiffuse[4] = {1.0f, 0.75f, 0.5f, 0.85f};
    static const float gun1ExplosionSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};

    static const float gun2BulletDiffuse[4] = {0.25f, 1.0f, 1.0f, 0.5f};
    static const float gun2BulletSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};
    static const float gun2ExplosionDiffuse[4] = {0.5f, 0.75f, 1.0f, 0.75f};
    static const float gun2ExplosionSpecular[4] = {0.1f, 0.1f, 0.1f, 0.5f};

    gun1 = MakeGun(gun1BulletDiffuse, gun1BulletSpecular, gun1ExplosionDiffuse,
                   gun1ExplosionSpecular, robot1);
    gun2 = MakeGun(gun2BulletDiffuse, gun2BulletSpecular, gun2ExplosionDiffuse,
                   gun2ExplosionSpecular, robot2);
}

// Places eight pods in four pairs, each pod knowing its partner. Pods of one kind share a model;
// position, exit and partner differ from pod to pod.
static void InitPods()
{
    static const char* const modelFile = "data\\podtransport.dxf";
    static const Vector3 facing(1.0, 0.0, 0.0);
    // Eight units square, which leaves a gap of one unit to the walls: pod1 at x -55, z 25 covers
    // x -59 to -51 and z 21 to 29, inside the walls at -60 and 30.
    static const Bounds footprint(-4.0, 4.0, -4.0, 4.0);
    static const double tilt = 0.0;
    static const double modelScale = 1.0;

    // Straight pods sit in the corners and send bullets to the opposite corner.
    static const float straightDiffuse[4] = {0.5f, 0.5f, 1.0f, 0.75f};
    static const float straightSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Partners have both x and z negated: pod1 at (-55, 25) goes with pod2 at (55, -25), and pod3
    // with pod4 likewise. Each exit points diagonally from its corner into the field, so pod1's
    // runs along +x and -z.
    static const Vector3 pod1Position(-55.0, 5.0, 25.0);
    static const Vector3 pod1Exit(5.0, 0.0, -5.0);
    static const Vector3 pod2Position(55.0, 5.0, -25.0);
    static const Vector3 pod2Exit(-5.0, 0.0, 5.0);
    static const Vector3 pod3Position(-55.0, 5.0, -25.0);
    static const Vector3 pod3Exit(5.0, 0.0, 5.0);
    static const Vector3 pod4Position(55.0, 5.0, 25.0);
    static const Vector3 pod4Exit(-5.0, 0.0, -5.0);

    // Z-flip pods sit at both ends of the divider and send bullets across it to their twin.
    static const float flipDiffuse[4] = {0.75f, 1.0f, 0.25f, 0.75f};
    static const float flipSpecular[4] = {1.0f, 1.0f, 1.0f, 0.1f};
    // Partners share z and differ in the sign of x: pod5 and pod6 stand at z -25, pod7 and pod8 at
    // z 25. At x 5.5 a footprint starts at 1.5, one unit clear of the divider's edge at 0.5. The
    // exits point away from both the divider and the end wall.
    static const Vector3 pod5Position(-5.5, 5.0, -25.0);
    static const Vector3 pod5Exit(-5.0, 0.0, 5.0);
    static const Vector3 pod6Position(5.5, 5.0, -25.0);
    static const Vector3 pod6Exit(5.0, 0.0, 5.0);
    static const Vector3 pod7Position(-5.5, 5.0, 25.0);
    static const Vector3 pod7Exit(-5.0, 0.0, -5.0);
    static const Vector3 pod8Position(5.5, 5.0, 25.0);
    static const Vector3 pod8Exit(5.0, 0.0, -5.0);

    ObjList* straightModel =
        LoadModelOrExit(modelFile, new Material(straightDiffuse, straightSpecular), nullptr);
    // Each pod of a pair needs the other, so the first is made with no partner, the second is
    // given the first, and SetPartner then closes the loop. Without that last call the link would
    // run one way.
    TransportPod* pod1 = new StraightPod(pod1Position, facing, tilt, footprint, straightModel,
                                         modelScale, pod1Exit, nullptr);
    TransportPod* pod2 = new StraightPod(pod2Position, facing, tilt, footprint, straightModel,
                                         modelScale, pod2Exit, pod1);
    pod1->SetPartner(pod2);
    TransportPod* pod3 = new StraightPod(pod3Position, facing, tilt, footprint, straightModel,
                                         modelScale, pod3Exit, nullptr);
    TransportPod* pod4 = new StraightPod(pod4Position, facing, tilt, footprint, straightModel,
                                         modelScale, pod4Exit, pod3);
    pod3->SetPartner(pod4);
    // Added once both pairs are linked, so the arena is not handed a pod that still lacks its
    // partner.
    arena->AddPod(pod1);
    arena->AddPod(pod2);
    arena->AddPod(pod3);
    arena->AddPod(pod4);

    // A second model of the same file, so the two kinds keep their own colours.
    ObjList* flipModel =
        LoadModelOrExit(modelFile, new Material(flipDiffuse, flipSpecular), nullptr);
    // Linked in the same three steps as the straight pods: 5 with 6, then 7 with 8.
    TransportPod* pod5 = new ZFlipPod(pod5Position, facing, tilt, footprint, flipModel, modelScale,
                                      pod5Exit, nullptr);
    TransportPod* pod6 =
        new ZFlipPod(pod6Position, facing, tilt, footprint, flipModel, modelScale, pod6Exit, pod5);
    pod5->SetPartner(pod6);
    TransportPod* pod7 = new ZFlipPod(pod7Position, facing, tilt, footprint, flipModel, modelScale,
                                      pod7Exit, nullptr);
    TransportPod* pod8 =
        new ZFlipPod(pod8Position, facing, tilt, footprint, flipModel, modelScale, pod8Exit, pod7);
    pod7->SetPartner(pod8);
    arena->AddPod(pod5);
    arena->AddPod(pod6);
    arena->AddPod(pod7);
    arena->AddPod(pod8);
}

// Puts up six walls from two models: the end model for the far and near walls, the side model for
// the left and right walls and both faces of the divider.
static void InitWalls()
{
    static const char* const sideModelFile = "data\\lrwall.dxf";
    static const char* const endModelFile = "data\\tbwall.dxf";
    static const float diffuse[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    static const float specular[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    static const double tilt = 0.0;
    static const double modelScale = 1.0;

    // The field is x from -60 to 60 and z from -30 to 30. Every facing points into the field and
    // every footprint reaches away from it; the divider's two walls share one footprint at x = 0.
    static const Vector3 farPosition(0.0, 5.0, -30.0);
    static const Vector3 farFacing(0.0, 0.0, 1.0);
    // Measured from the wall's position at z -30, this covers z from -40 to -30, so its inner edge
    // lies exactly on the edge of the field. The near, left and right walls are laid out the same
    // way, each 10 deep.
    static const Bounds farFootprint(-60.0, 60.0, -10.0, 0.0);
    static const Vector3 nearPosition(0.0, 5.0, 30.0);
    static const Vector3 nearFacing(0.0, 0.0, -1.0);
    static const Bounds nearFootprint(-60.0, 60.0, 0.0, 10.0);
    static const Vector3 leftPosition(-60.0, 5.0, 0.0);
    static const Vector3 leftFacing(1.0, 0.0, 0.0);
    static const Bounds leftFootprint(-10.0, 0.0, -30.0, 30.0);
    static const Vector3 rightPosition(60.0, 5.0, 0.0);
    static const Vector3 rightFacing(-1.0, 0.0, 0.0);
    static const Bounds rightFootprint(0.0, 10.0, -30.0, 30.0);
    static const Vector3 dividerLeftPosition(-0.5, 5.0, 0.0);
    static const Vector3 dividerLeftFacing(-1.0, 0.0, 0.0);
    // From x -0.5 this reaches to 0.5, and the right face's -1 to 0 from x 0.5 gives the same
    // strip. Moving one face means changing its footprint too, or the two no longer coincide.
    static const Bounds dividerLeftFootprint(0.0, 1.0, -30.0, 30.0);
    static const Vector3 dividerRightPosition(0.5, 5.0, 0.0);
    static const Vector3 dividerRightFacing(1.0, 0.0, 0.0);
    static const Bounds dividerRightFootprint(-1.0, 0.0, -30.0, 30.0);

    // One material serves both models, so all six walls have the same plain grey with no specular
    // colour.
    Material* material = new Material(diffuse, specular);
    ObjList* sideModel = LoadModelOrExit(sideModelFile, material, nullptr);
    ObjList* endModel = LoadModelOrExit(endModelFile, material, nullptr);

    arena->AddWall(new Wall(farPosition, farFacing, tilt, farFootprint, endModel, modelScale));
    arena->AddWall(new Wall(nearPosition, nearFacing, tilt, nearFootprint, endModel, modelScale));
    arena->AddWall(new Wall(leftPosition, leftFacing, tilt, leftFootprint, sideModel, modelScale));
    arena->AddWall(
        new Wall(rightPosition, rightFacing, tilt, rightFootprint, sideModel, modelScale));
    arena->AddWall(new Wall(dividerLeftPosition, dividerLeftFacing, tilt, dividerLeftFootprint,
                            sideModel, modelScale));
    arena->AddWall(new Wall(dividerRightPosition, dividerRightFacing, tilt, dividerRightFootprint,
                            sideModel, modelScale));
}

void InitScene()
{
    // The arena comes first because the robots, pods and walls are added to it, and the robots
    // come before the guns that name them as owners. Pods and walls depend on the arena alone.
    InitArena();
    InitRobot();
    InitGuns();
    InitPods();
    InitWalls();
}

void StepScene()
{
    // Updating before drawing makes the picture show the state just reached rather than the one
    // before it. The arena is used unchecked, so InitScene must have run.
    arena->Update();
    arena->Draw();
}
