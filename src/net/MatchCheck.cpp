/*
 * Writes a match state or a level out as text and hashes that text to 64 bits, so equal texts give
 * equal digests. Coordinates go through DigestNumber, so differences that round away at six
 * decimals don't count. LevelDigest ends with the StateDigestText of the level's starting state.
 */
#include "net/MatchCheck.h"

#include "match/Level.h"
#include "match/SceneDigest.h"

static const unsigned long long fnvOffset = 14695981039346656037ULL;
static const unsigned long long fnvPrime = 1099511628211ULL;

unsigned long long TextDigest(const std::string& text)
{
    unsigned long long hash = fnvOffset;
    for (const char c : text)
    {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and
        // change the hash's high bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= fnvPrime;
    }
    return hash;
}

static std::string VectorText(const Vector3& v)
{
    return DigestNumber(v.x) + " " + DigestNumber(v.y) + " " + DigestNumber(v.z) + ";";
}

static std::string BoundsText(const Bounds& b)
{
    return DigestNumber(b.minX) + " " + DigestNumber(b.maxX) + " " + DigestNumber(b.minZ) + " " +
           DigestNumber(b.maxZ) + ";";
}

static std::string ObjectText(const SceneObject& object)
{
    return VectorText(object.GetPosition()) + VectorText(object.GetFacing()) +
           BoundsText(object.GetFootprint()) + DigestNumber(object.GetTilt()) + ";";
}

std::string StateDigestText(const MatchState& state)
{
    std::string text = "tick " + std::to_string(state.Tick) + "; ";
    // Get(0) and Get(1) need two robots; with fewer, the speeds, bullets and next id still follow.
    if (state.Robots.Count() >= 2)
    {
        text += SceneDigest(state.Robots.Get(0), state.Robots.Get(1), state.Bullets);
    }
    for (const Robot& robot : state.Robots)
    {
        text += " speed " + DigestNumber(robot.GetSpeed());
    }
    // Bullets go in by list order, so the same bullets in another order give another digest; "x"
    // marks an exploding one.
    for (const Bullet& bullet : state.Bullets)
    {
        text += " bullet " + std::to_string(bullet.GetId()) + " " +
                VectorText(bullet.GetPosition()) + (bullet.IsExploding() ? "x" : "");
    }
    return text + " next " + std::to_string(state.NextBulletId);
}

unsigned long long StateDigest(const MatchState& state)
{
    return TextDigest(StateDigestText(state));
}

unsigned long long LevelDigest(const Level& level)
{
    std::string text = ObjectText(level.Field);
    for (const Wall& wall : level.Field.GetWalls())
    {
        text += "wall " + ObjectText(wall);
    }
    const PodList& pods = level.Field.GetPods();
    for (int i = 0; i < pods.Count(); i++)
    {
        text += "pod " + ObjectText(pods.Get(i)) + VectorText(pods.Get(i).GetExitOffset());
    }
    text += "guns " + std::to_string(level.Guns.size()) + "; ";
    return TextDigest(text + StateDigestText(level.Start));
}
