// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/gltf_geometry.h"

#include <cmath>

namespace {

// Builds the two meshes of the figure, a unit-long bar and a sphere, as flat vertex and index
// lists. Both append a position and a normal together for each vertex, so one index serves both
// lists, and both order corners counter-clockwise from outside. The bar repeats its corners per
// face to keep hard edges; the sphere shares vertices between neighbouring triangles for smooth
// shading.
constexpr int kSlices = 16;
constexpr int kStacks = 16;
constexpr double kPi = 3.14159265358979323846;

void push(std::vector<float>& v, double x, double y, double z) {
    v.push_back(static_cast<float>(x));
    v.push_back(static_cast<float>(y));
    v.push_back(static_cast<float>(z));
}

}  // namespace

GltfMesh segmentBar(float thickness) {
    const double h = double(thickness) / 2.0;
    GltfMesh mesh;
    // Each face: its normal and two edge directions whose cross product is
    // that normal, so the corners run counter-clockwise from outside.
    struct Face {
        double n[3];
        double u[3];
        double v[3];
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& face : faces) {
        // Index of the face's first vertex, taken before its four corners go in: 0, 4, 8 and so on
        // to 20.
        const std::uint16_t first = static_cast<std::uint16_t>(mesh.positions.size() / 3);
        const double corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            double p[3];
            // Normal plus or minus both edge directions gives a corner of the cube from -1 to 1;
            // the next step squeezes it into the bar.
            for (int i = 0; i < 3; ++i) p[i] = face.n[i] + c[0] * face.u[i] + c[1] * face.v[i];
            // x runs from 0 to 1; y and z from -h to h.
            push(mesh.positions, (p[0] + 1.0) / 2.0, p[1] * h, p[2] * h);
            push(mesh.normals, face.n[0], face.n[1], face.n[2]);
        }
        // Two triangles share the diagonal from corner 0 to corner 2, and both keep the winding of
        // the face.
        const std::uint16_t corner[] = {0, 1, 2, 0, 2, 3};
        for (std::uint16_t c : corner) mesh.indices.push_back(static_cast<std::uint16_t>(first + c));
    }
    return mesh;
}

GltfMesh headSphere(float radius) {
    GltfMesh mesh;
    const double r = radius;
    push(mesh.positions, 0.0, r, 0.0);
    push(mesh.normals, 0.0, 1.0, 0.0);
    for (int stack = 1; stack < kStacks; ++stack) {
        // The loop leaves out stacks 0 and 16, where the sine would be zero and a whole ring would
        // fall on one pole.
        const double polar = kPi * stack / kStacks;
        for (int slice = 0; slice < kSlices; ++slice) {
            const double around = 2.0 * kPi * slice / kSlices;
            // Unit length by construction, so it is the normal as well as the direction of the
            // position. The minus on z makes rising slices run counter-clockwise seen from above,
            // which the triangles below rely on.
            const double n[3] = {std::sin(polar) * std::cos(around), std::cos(polar), -std::sin(polar) * std::sin(around)};
            push(mesh.positions, n[0] * r, n[1] * r, n[2] * r);
            push(mesh.normals, n[0], n[1], n[2]);
        }
    }
    push(mesh.positions, 0.0, -r, 0.0);
    push(mesh.normals, 0.0, -1.0, 0.0);

    const auto ring = [](int stack, int slice) {
        // Vertex 0 is the north pole, hence the 1. The remainder closes the ring: ring(2, 16) is
        // 17, the same as ring(2, 0).
        return static_cast<std::uint16_t>(1 + (stack - 1) * kSlices + slice % kSlices);
    };
    // The last vertex pushed: 1 + 15 * 16 = 241.
    const std::uint16_t south = static_cast<std::uint16_t>(mesh.positions.size() / 3 - 1);
    const auto triangle = [&mesh](std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        mesh.indices.push_back(a);
        mesh.indices.push_back(b);
        mesh.indices.push_back(c);
    };
    for (int slice = 0; slice < kSlices; ++slice) {
        triangle(0, ring(1, slice), ring(1, slice + 1));
        // Each of the 14 bands between rings gives a slice two triangles; with one at each pole
        // that makes 30 per slice.
        for (int stack = 1; stack + 1 < kStacks; ++stack) {
            triangle(ring(stack, slice), ring(stack + 1, slice), ring(stack + 1, slice + 1));
            triangle(ring(stack, slice), ring(stack + 1, slice + 1), ring(stack, slice + 1));
        }
        triangle(ring(kStacks - 1, slice), south, ring(kStacks - 1, slice + 1));
    }
    return mesh;
}
