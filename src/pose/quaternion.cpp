// SPDX-License-Identifier: GPL-3.0-or-later
#include "pose/quaternion.h"

#include "pose/half_angle.h"

#include <algorithm>
#include <cmath>

namespace {

float f32(double v) { return static_cast<float>(v); }

}  // namespace

const Quaternion kUnitX(0.0f, 1.0f, 0.0f, 0.0f);

double dot(const Quaternion& p, const Quaternion& q) {
    return ((double(p.z) * q.z + double(p.y) * q.y) + double(p.x) * q.x) + double(p.w) * q.w;
}

double Quaternion::norm() const {
    return std::sqrt(double(w) * w + double(x) * x + double(y) * y + double(z) * z);
}

void Quaternion::normalize() {
    const double length = norm();
    if (length == 0.0) return;
    const double r = 1.0 / length;
    w = f32(w * r);
    x = f32(x * r);
    y = f32(y * r);
    z = f32(z * r);
}

Quaternion Quaternion::conjugate() const { return Quaternion(w, -x, -y, -z); }

Quaternion Quaternion::operator+(const Quaternion& p) const {
    return Quaternion(f32(double(w) + p.w), f32(double(x) + p.x), f32(double(y) + p.y),
                      f32(double(z) + p.z));
}

Quaternion Quaternion::operator*(const Quaternion& b) const {
    const double aw = w, ax = x, ay = y, az = z;
    return Quaternion(f32(aw * b.w - ax * b.x - ay * b.y - az * b.z),
                      f32(aw * b.x + ax * b.w + ay * b.z - az * b.y),
                      f32(aw * b.y - ax * b.z + ay * b.w + az * b.x),
                      f32(aw * b.z + ax * b.y - ay * b.x + az * b.w));
}

Quaternion Quaternion::operator*(float s) const {
    return Quaternion(f32(double(s) * w), f32(double(s) * x), f32(double(s) * y),
                      f32(double(s) * z));
}

void Quaternion::fromAngles(float angleXY, float angleYZ, float angleZX) {
    const float angles[3] = {angleXY, angleYZ, angleZX};
    float sines[3];
    float cosines[3];
    halfAngleSinCos(angles, 3, sines, cosines);
    fromHalfAngles(sines[0], cosines[0], sines[1], cosines[1], sines[2], cosines[2]);
}

void Quaternion::fromHalfAngles(float sinXY, float cosXY, float sinYZ, float cosYZ, float sinZX, float cosZX) {
    // (ry * rx) * rz without the products with the turns' zero components.
    // Such a product is a zero, which leaves a nonzero sum as it is; so while
    // no factor and no component of ry * rx is zero or not finite, these are
    // the general products' values bit for bit, signs of zero included.
    const double cz = cosXY, sz = sinXY, cx = cosYZ, sx = sinYZ, cy = cosZX, sy = sinZX;
    const float mw = f32(cy * cx), mx = f32(cy * sx), my = f32(sy * cx), mz = f32(-(sy * sx));
    // Nonzero and finite only when every factor is (an underflow merely
    // takes the general way).
    const double all = ((cz * sz) * (cx * sx)) * ((cy * sy) * ((double(mw) * mx) * (double(my) * mz)));
    if (all != 0.0 && std::isfinite(all)) {
        *this = Quaternion(f32(mw * cz - mz * sz), f32(mx * cz + my * sz), f32(my * cz - mx * sz),
                           f32(mw * sz + mz * cz));
        return;
    }
    const Quaternion rz(cosXY, 0.0f, 0.0f, sinXY);
    const Quaternion rx(cosYZ, sinYZ, 0.0f, 0.0f);
    const Quaternion ry(cosZX, 0.0f, sinZX, 0.0f);
    *this = (ry * rx) * rz;
}

void Quaternion::prepareSlerp(const Quaternion& p) {
    target = {p.w, p.x, p.y, p.z};
    // Rounding can push the dot product of two unit quaternions just past +-1,
    // where acos has no value. A NaN component has no arc either: such a pair
    // blends as a copy, so an active cache is always finite.
    const float d = std::clamp(f32(dot(*this, p)), -1.0f, 1.0f);
    if (std::isnan(d) || std::fabs(1.0 - double(d)) < 1e-11) {
        slerpActive = 0;
        return;
    }
    const double halfArc = std::acos(double(d)) * 0.5;
    arc = f32(halfArc);
    inverseSine = f32(1.0 / std::sin(halfArc));
    slerpActive = 1;
}

void Quaternion::slerp(Quaternion& out, float t) const {
    const float a = f32(std::sin((1.0 - double(t)) * arc));
    const float b = f32(std::sin(double(t) * arc));
    const Quaternion to(target.w, target.x, target.y, target.z);
    out = ((*this) * a + to * b) * inverseSine;
}
