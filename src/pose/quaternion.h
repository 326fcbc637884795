// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A limb orientation, together with the cached state of one spherical
// interpolation towards `target` (the slerp cache).
//
// Conventions:
// - Components are float32; operations compute in double and round each stored
//   component to float32.
// - Hamilton product with i*i = j*j = k*k = ijk = -1, so i (x) j = k.
//   A vector v is turned by q as q (x) (0, v) (x) conjugate(q).
// - Quaternions are not kept at unit length.
// - Copying a quaternion copies its cache. Every computed value (sum, product,
//   scaled copy, conjugate, fromAngles, slerp) comes with an inactive, zeroed
//   cache, so an unprepared orientation blends as itself.
// - The interpolation deliberately uses half the arc cosine and no sign flip:
//   that is the motion animations were authored against.
struct Quaternion {
    float w = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    struct Components {
        float w = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };
    Components target;          // where slerp moves towards
    float arc = 0.0f;           // half of acos(dot(q, target)), radians
    float inverseSine = 0.0f;   // 1 / sin(arc)
    std::uint8_t slerpActive = 0;

    Quaternion() = default;
    Quaternion(float w, float x, float y, float z) : w(w), x(x), y(y), z(z) {}

    double norm() const;
    // Scales to unit length; a zero quaternion stays zero.
    void normalize();
    Quaternion conjugate() const;
    Quaternion operator+(const Quaternion& p) const;
    // Hamilton product with *this on the left.
    Quaternion operator*(const Quaternion& p) const;
    Quaternion operator*(float s) const;

    // Orientation that turns a vector first by angleXY about z, then by
    // angleYZ about x, then by angleZX about y (radians).
    void fromAngles(float angleXY, float angleYZ, float angleZX);
    // The same orientation from the float32 sines and cosines of the half
    // angles (pose/half_angle.h), for callers that compute many at once.
    void fromHalfAngles(float sinXY, float cosXY, float sinYZ, float cosYZ, float sinZX, float cosZX);

    // Fills the cache for an interpolation from *this towards p.
    void prepareSlerp(const Quaternion& p);
    // Replaces `out` with the interpolation at t; requires an active cache.
    void slerp(Quaternion& out, float t) const;
    bool isSlerpActive() const { return slerpActive != 0; }
};

// ((p.z*q.z + p.y*q.y) + p.x*q.x) + p.w*q.w in double; the caller rounds it.
double dot(const Quaternion& p, const Quaternion& q);

// The +x axis as a pure quaternion: every limb points along it at zero angles.
extern const Quaternion kUnitX;
