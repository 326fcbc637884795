// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// A triangle mesh as glTF stores it: positions and unit normals (x, y, z
// each), and the triangles' corners counter-clockwise seen from outside.
struct GltfMesh {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<std::uint16_t> indices;
};

// A limb's segment: a square bar of side `thickness` from x = 0 to x = 1
// along +x, centred on the x axis; a node's scale along x stretches it to the
// limb's length. Flat faces, so each corner appears once per face.
GltfMesh segmentBar(float thickness);

// The head: a sphere of `radius` about the origin in 16 slices and 16
// stacks, as the preview draws it, with smooth normals. One vertex at each
// pole, so no triangle is degenerate.
GltfMesh headSphere(float radius);
