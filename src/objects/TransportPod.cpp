#include "objects/TransportPod.h"

#include "app/Scene.h"
#include "arena/Arena.h"
#include "assets/DxfReader.h"
#include "assets/Material.h"
#include "objects/Projectile.h"
#include "objects/Robot.h"

#include <cstdlib>

TransportPod::TransportPod(const Vector3& position, const Vector3& facing, double tilt,
                           const Bounds& footprint, ObjList* model, double modelScale,
                           const Vector3& exitOffset, TransportPod* partner)
    : Partner(nullptr)
{
    Position = position;
    Place(facing, true, tilt, footprint, model, modelScale);
    ExitOffset = exitOffset;
    Partner = partner;
}

TransportPod::~TransportPod() {}

void TransportPod::CollideWithRobot(Robot* robot, const SideFlags&)
{
    robot->RestorePosition();
    robot->SetSpeed(0.0);
}

void TransportPod::SetPartner(TransportPod* partner)
{
    Partner = partner;
}

Vector3 TransportPod::GetExitOffset() const
{
    return ExitOffset;
}

bool TransportPod::Accepts(const Projectile* bullet) const
{
    return bullet->IsLive() && Partner != nullptr;
}

// The bullet comes out beside the partner, beyond the partner's own footprint, with its previous
// position left where it touched this pod.
void TransportPod::SendToPartner(Projectile* bullet) const
{
    bullet->SetPosition(Partner->GetPosition() + Partner->GetExitOffset());
}

void StraightPod::CollideWithBullet(Projectile* bullet, const SideFlags&)
{
    if (!Accepts(bullet))
    {
        return;
    }
    SendToPartner(bullet);
}

void ZFlipPod::CollideWithBullet(Projectile* bullet, const SideFlags&)
{
    if (!Accepts(bullet))
    {
        return;
    }
    Vector3 velocity = bullet->GetVelocity();
    velocity.z = -velocity.z;
    bullet->SetVelocity(velocity);
    SendToPartner(bullet);
}

static ObjList* LoadPodModel(const float diffuse[4], const float specular[4])
{
    static const char* const modelFile = "data\\podtransport.dxf";

    // The reader has said what is missing; a pod without a model cannot be drawn.
    ObjList* model = LoadDxfModel(modelFile, new Material(diffuse, specular));
    if (model == nullptr)
    {
        std::exit(-1);
    }
    return model;
}

void InitPods()
{
    static const Vector3 facing(1.0, 0.0, 0.0);
    static const Bounds footprint(-4.0, 4.0, -4.0, 4.0);
    static const double tilt = 0.0;
    static const double modelScale = 1.0;

    // Straight pods sit in the corners and send bullets to the opposite corner.
    static const float straightDiffuse[4] = {0.5f, 0.5f, 1.0f, 0.75f};
    static const float straightSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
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
    static const Vector3 pod5Position(-5.5, 5.0, -25.0);
    static const Vector3 pod5Exit(-5.0, 0.0, 5.0);
    static const Vector3 pod6Position(5.5, 5.0, -25.0);
    static const Vector3 pod6Exit(5.0, 0.0, 5.0);
    static const Vector3 pod7Position(-5.5, 5.0, 25.0);
    static const Vector3 pod7Exit(-5.0, 0.0, -5.0);
    static const Vector3 pod8Position(5.5, 5.0, 25.0);
    static const Vector3 pod8Exit(5.0, 0.0, -5.0);

    ObjList* straightModel = LoadPodModel(straightDiffuse, straightSpecular);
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
    arena->AddPod(pod1);
    arena->AddPod(pod2);
    arena->AddPod(pod3);
    arena->AddPod(pod4);

    // A second model of the same file, so the two kinds keep their own colours.
    ObjList* flipModel = LoadPodModel(flipDiffuse, flipSpecular);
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
