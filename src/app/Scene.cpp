#include "app/Scene.h"

#include "arena/Arena.h"
#include "objects/Robot.h"
#include "objects/TransportPod.h"
#include "objects/VulcanBullet.h"
#include "objects/Wall.h"

Arena* arena = nullptr;
Robot* robot1 = nullptr;
Robot* robot2 = nullptr;
VulcanBullet* gun1 = nullptr;
VulcanBullet* gun2 = nullptr;

void InitScene()
{
    InitArena();
    InitRobot();
    InitGuns();
    InitPods();
    InitWalls();
}

void StepScene()
{
    arena->Update();
    arena->Draw();
}
