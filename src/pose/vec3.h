// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A point or direction in model units. Components are stored as float32;
// every operation computes in double and rounds each stored result to float32.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Vec3& operator+=(Vec3& a, const Vec3& b) {
    a.x = static_cast<float>(double(a.x) + double(b.x));
    a.y = static_cast<float>(double(a.y) + double(b.y));
    a.z = static_cast<float>(double(a.z) + double(b.z));
    return a;
}

inline Vec3 operator-(const Vec3& a, const Vec3& b) {
    return {static_cast<float>(double(a.x) - double(b.x)),
            static_cast<float>(double(a.y) - double(b.y)),
            static_cast<float>(double(a.z) - double(b.z))};
}

inline Vec3 operator*(const Vec3& v, float s) {
    return {static_cast<float>(double(s) * double(v.x)),
            static_cast<float>(double(s) * double(v.y)),
            static_cast<float>(double(s) * double(v.z))};
}

inline Vec3& operator*=(Vec3& v, float s) {
    v = v * s;
    return v;
}

// Scales v to unit length. A zero vector has no direction and stays zero,
// so no NaN can reach a position or the screen.
void normalize(Vec3& v);
