#pragma once

// A point or direction in world space; y is up.
class Vector3
{
public:
    // The odd default makes a vector that nobody set easy to spot in a debugger.
    Vector3() : x(0.12345), y(0.12345), z(0.12345) {}
    Vector3(double x, double y, double z) : x(x), y(y), z(z) {}

    void Set(double newX, double newY, double newZ);
    void Set(const Vector3& other);

    Vector3 operator+(const Vector3& b) const { return Vector3(x + b.x, y + b.y, z + b.z); }
    Vector3 operator-(const Vector3& b) const { return Vector3(x - b.x, y - b.y, z - b.z); }
    Vector3 operator*(double s) const { return Vector3(x * s, y * s, z * s); }
    void operator+=(const Vector3& b);
    void operator-=(const Vector3& b);
    void operator*=(double s);
    bool operator==(const Vector3& b) const { return x == b.x && y == b.y && z == b.z; }

    double Dot(const Vector3& b) const { return x * b.x + y * b.y + z * b.z; }
    Vector3 Cross(const Vector3& b) const;
    double Length() const;
    void Normalize();
    Vector3 Normalized() const;

    double x;
    double y;
    double z;
};
