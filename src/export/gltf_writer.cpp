// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/gltf_writer.h"

#include "export/base64.h"
#include "export/gltf_geometry.h"
#include "export/joint_motion.h"
#include "export/number_text.h"
#include "export/output_file.h"
#include "pose/rig.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns the sampled motion into one glTF scene and writes it as a binary or a text file.
// writeScene collects the motion, appends the meshes and then the animation data to one
// GltfBuffer, and joins the JSON pieces around it. Bytes, views and accessors only grow, so an
// index once returned stays valid. Nodes refer to each other by computed index, so the constants
// below and the order in which nodes() writes must agree. The output file is created only once all
// content is built.
constexpr float kSegmentThickness = 0.03f;

// glTF takes its buffer targets and component types from the OpenGL enum values.
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;
constexpr int kFloat = 5126;
constexpr int kUnsignedShort = 5123;

// Node indices: the limbs by LimbId, then each limb's segment, each leaf's
// end, the head.
constexpr int kSegmentBase = kLimbCount - 1;   // segment of limb L: L + kSegmentBase
// The order here fixes the node index of each end. NECK must be in the list, as nodes() hangs the
// head from its end.
constexpr int kLeaves[] = {NECK, ARMDOWNR, ARMDOWNL, FEETR, FEETL};
constexpr int kLeafCount = sizeof kLeaves / sizeof kLeaves[0];
constexpr int kEndBase = kSegmentBase + kLimbCount;   // end of kLeaves[i]: kEndBase + i
// The head is the last node, so anything added after it leaves the other indices alone.
constexpr int kHeadNode = kEndBase + kLeafCount;

std::string number(double value) { return generalNumber(value, 9); }

// Exactly the float: min and max must equal the stored values.
std::string exact(float value) { return generalNumber(double(value), 17); }

std::string triple(const double v[3]) { return "[" + number(v[0]) + "," + number(v[1]) + "," + number(v[2]) + "]"; }

// glTF writes a rotation x, y, z, w.
std::string quaternion(const Rotation& r) {
    return "[" + number(r.x) + "," + number(r.y) + "," + number(r.z) + "," + number(r.w) + "]";
}

// The binary buffer and the JSON of its views and accessors.
struct GltfBuffer {
    std::vector<unsigned char> bytes;
    std::string views;
    std::string accessors;
    int viewCount = 0;
    int accessorCount = 0;

    // Appends the bit pattern lowest byte first, as glTF requires, whatever the byte order of the
    // machine: 1.0f, 0x3F800000, gives 00 00 80 3F.
    void putFloat(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    }
    void putShort(std::uint16_t value) {
        bytes.push_back(static_cast<unsigned char>(value));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    }
    // glTF wants an accessor's data to start at a multiple of its component size, 4 for floats.
    // Call it after a view is described, or the padding counts as part of that view.
    void align() {
        while (bytes.size() % 4 != 0) bytes.push_back(0);
    }

    // The view over bytes from `start` to the end; target 0 for none.
    int view(std::size_t start, int target) {
        if (viewCount > 0) views += ",";
        // The length is taken from the current end of the bytes, so the data must be in and
        // nothing else appended since.
        views += "{\"buffer\":0,\"byteOffset\":" + std::to_string(start) +
                 ",\"byteLength\":" + std::to_string(bytes.size() - start);
        if (target != 0) views += ",\"target\":" + std::to_string(target);
        views += "}";
        return viewCount++;
    }

    // `bounds` is ready JSON that begins with its own comma, or empty. `count` is in elements, not
    // in single numbers.
    int accessor(int viewIndex, int componentType, std::size_t count, const char* type, const std::string& bounds) {
        if (accessorCount > 0) accessors += ",";
        accessors += "{\"bufferView\":" + std::to_string(viewIndex) + ",\"componentType\":" +
                     std::to_string(componentType) + ",\"count\":" + std::to_string(count) + ",\"type\":\"" + type +
                     "\"" + bounds + "}";
        return accessorCount++;
    }

    // Floats in groups of `width`, with their bounds when asked for.
    int floats(const std::vector<float>& values, int width, const char* type, bool bounded, int target = 0) {
        const std::size_t start = bytes.size();
        for (float v : values) putFloat(v);
        // Eight floats of width 4 count as 2 elements. The view is made first because the accessor
        // names its index.
        return accessor(view(start, target), kFloat, values.size() / std::size_t(width), type,
                        bounded ? boundsOf(values, width) : "");
    }

    // ,"min":[...],"max":[...] of each of the `width` components.
    static std::string boundsOf(const std::vector<float>& values, int width) {
        std::string lo = ",\"min\":[", hi = ",\"max\":[";
        for (int c = 0; c < width; ++c) {
            // Each component starts from its value in the first element, so `values` must hold at
            // least one whole element.
            float mn = values[std::size_t(c)], mx = values[std::size_t(c)];
            for (std::size_t i = std::size_t(c); i < values.size(); i += std::size_t(width)) {
                mn = std::min(mn, values[i]);
                mx = std::max(mx, values[i]);
            }
            lo += (c > 0 ? "," : "") + exact(mn);
            hi += (c > 0 ? "," : "") + exact(mx);
        }
        return lo + "]" + hi + "]";
    }

    // A mesh's attributes and indices; returns the accessor of the positions
    // (normals and indices follow it).
    int mesh(const GltfMesh& mesh) {
        // primitive() counts on this order: positions at p, normals at p + 1, indices at p + 2.
        // The bar, written first, takes accessors 0 to 2 and the sphere 3 to 5. Only positions
        // carry bounds, which glTF demands for them.
        const int positions = floats(mesh.positions, 3, "VEC3", true, kArrayBuffer);
        floats(mesh.normals, 3, "VEC3", false, kArrayBuffer);
        const std::size_t start = bytes.size();
        for (std::uint16_t i : mesh.indices) putShort(i);
        accessor(view(start, kElementArrayBuffer), kUnsignedShort, mesh.indices.size(), "SCALAR", "");
        // An odd number of two-byte indices would leave the next floats off their boundary.
        align();
        return positions;
    }
};

std::string primitive(int positions, int material) {
    return "{\"primitives\":[{\"attributes\":{\"POSITION\":" + std::to_string(positions) +
           ",\"NORMAL\":" + std::to_string(positions + 1) + "},\"indices\":" + std::to_string(positions + 2) +
           ",\"material\":" + std::to_string(material) + "}]}";
}

double lengthOf(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// A limb's span seen from its own node, or from ORIGIN.
void localSpan(const JointMotion& motion, std::int64_t k, int limb, double out[3]) {
    // The span is held in world axes; undoing the limb's own turn expresses it in the node's axes,
    // where it runs along +x when the rotation follows the limb. A limb 0.4 long then gives about
    // (0.4, 0, 0).
    motion.span(k, limb, out);
    motion.rotation(k, limb).inverse().turn(out);
}

// The rotation of limb node `limb` within its parent's node.
Rotation localRotation(const JointMotion& motion, std::int64_t k, int limb) {
    // Readers multiply rotations down the tree, so the parent's turn is taken off here: parent
    // times this result is the limb's world rotation again. ORIGIN's samples are the identity,
    // which leaves its children with their world rotation.
    return motion.rotation(k, kLimbParents[limb]).inverse() * motion.rotation(k, limb);
}

// Position in kLeaves, which added to kEndBase gives the end node; -1 for a limb without one.
int leafIndex(int limb) {
    for (int i = 0; i < kLeafCount; ++i) {
        if (kLeaves[i] == limb) return i;
    }
    return -1;
}

// How one figure's nodes are written: today's single figure keeps its
// file; a figure of a scene has its root named after it, moved and turned
// by its placement, and, beside others, its nodes' names start with its own.
struct FigureNodes {
    int base = 0;            // index of its root; its other nodes follow
    std::string root;        // the root's name
    std::string prefix;      // before every other node's name
    int material = 0;
    bool placed = false;     // the root has translation and rotation channels
};

constexpr int kNodesPerFigure = kHeadNode + 1;

// `text` as a JSON string's contents.
std::string escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string nodes(const JointMotion& motion, const FigureNodes& figure) {
    const auto index = [&figure](int node) { return std::to_string(figure.base + node); };
    const auto named = [&figure](const std::string& name) { return "{\"name\":\"" + figure.prefix + name + "\""; };
    std::string text;
    for (int limb = ORIGIN; limb < kLimbCount; ++limb) {
        if (limb > ORIGIN) text += ",";
        text += (limb == ORIGIN ? "{\"name\":\"" + figure.root + "\"" : named(kLimbNames[limb])) + ",\"children\":[";
        std::vector<int> children;
        for (int child = TORSO; child < kLimbCount; ++child) {
            if (kLimbParents[child] == limb) children.push_back(child);
        }
        if (limb > ORIGIN) {
            children.push_back(limb + kSegmentBase);
            if (leafIndex(limb) >= 0) children.push_back(kEndBase + leafIndex(limb));
        }
        for (std::size_t i = 0; i < children.size(); ++i) text += (i > 0 ? "," : "") + index(children[i]);
        text += "]";
        if (limb > ORIGIN) {
            text += ",\"rotation\":" + quaternion(localRotation(motion, 0, limb));
            if (kLimbParents[limb] != ORIGIN) {
                double t[3];
                localSpan(motion, 0, kLimbParents[limb], t);
                text += ",\"translation\":" + triple(t);
            }
        }
        text += "}";
    }
    for (int limb = TORSO; limb < kLimbCount; ++limb) {
        double s[3];
        motion.span(0, limb, s);
        const double scale[3] = {lengthOf(s), 1.0, 1.0};
        text += "," + named(std::string(kLimbNames[limb]) + "_SEGMENT") + ",\"mesh\":" +
                std::to_string(2 * figure.material) + ",\"scale\":" + triple(scale) + "}";
    }
    for (int leaf : kLeaves) {
        double t[3];
        localSpan(motion, 0, leaf, t);
        text += "," + named(std::string(kLimbNames[leaf]) + "_END") + ",\"translation\":" + triple(t);
        if (leaf == NECK) text += ",\"children\":[" + index(kHeadNode) + "]";
        text += "}";
    }
    const double head[3] = {kHeadRadius, 0.0, 0.0};
    text += "," + named("HEAD") + ",\"mesh\":" + std::to_string(2 * figure.material + 1) +
            ",\"translation\":" + triple(head) + "}";
    return text;
}

// The samplers and channels of the animation, their data appended to `buffer`.
// After the samples a last key at the end time holds the first sample's pose
// (and placement) again, so that the clip lasts the loop and a player
// repeating it (three.js) comes round exactly.
struct GltfAnimation {
    GltfBuffer* buffer = nullptr;
    int times = 0;          // the accessor of the key times
    std::size_t samples = 0;
    std::size_t keys = 0;   // the samples and the closing key, if any
    std::string samplers;
    std::string channels;
    int count = 0;
    std::vector<float> values;

    // Key j shows sample j, the closing one sample 0.
    std::int64_t sampleOf(std::size_t j) const { return std::int64_t(j < samples ? j : 0); }

    void add(int node, const char* path, int output) {
        if (count > 0) {
            samplers += ",";
            channels += ",";
        }
        samplers += "{\"input\":" + std::to_string(times) + ",\"output\":" + std::to_string(output) +
                    ",\"interpolation\":\"LINEAR\"}";
        channels += "{\"sampler\":" + std::to_string(count) + ",\"target\":{\"node\":" + std::to_string(node) +
                    ",\"path\":\"" + path + "\"}}";
        ++count;
    }

    void timesOf(const JointMotion& motion) {
        samples = std::size_t(motion.sampleCount);
        values.clear();
        for (std::size_t k = 0; k < samples; ++k) values.push_back(static_cast<float>(double(k) / double(motion.rate)));
        // Times must rise: an end within a float's step of the last sample
        // has no key of its own.
        const float end = static_cast<float>(motion.endSeconds);
        if (end > values.back()) values.push_back(end);
        keys = values.size();
        times = buffer->floats(values, 1, "SCALAR", true);
    }

    // The translation of a node sitting at the end of `limb`.
    int spans(const JointMotion& motion, int limb) {
        values.clear();
        for (std::size_t j = 0; j < keys; ++j) {
            double t[3];
            localSpan(motion, sampleOf(j), limb, t);
            for (double v : t) values.push_back(static_cast<float>(v));
        }
        return buffer->floats(values, 3, "VEC3", false);
    }

    // Rotations key by key, the closing key on the last sample's side of
    // the sphere, as neighbouring samples are, so that it turns the short way.
    template <typename RotationAt>
    int rotations(RotationAt rotationAt) {
        values.clear();
        Rotation before{};
        for (std::size_t j = 0; j < keys; ++j) {
            Rotation r = rotationAt(sampleOf(j));
            if (j == samples && r.w * before.w + r.x * before.x + r.y * before.y + r.z * before.z < 0.0) {
                r = {-r.w, -r.x, -r.y, -r.z};
            }
            before = r;
            values.push_back(static_cast<float>(r.x));
            values.push_back(static_cast<float>(r.y));
            values.push_back(static_cast<float>(r.z));
            values.push_back(static_cast<float>(r.w));
        }
        return buffer->floats(values, 4, "VEC4", false);
    }

    // The root's move and its turn about +y.
    void placement(const JointMotion& motion, int node) {
        values.clear();
        for (std::size_t j = 0; j < keys; ++j) {
            const Placement p = motion.placement(sampleOf(j));
            values.push_back(p.x);
            values.push_back(p.y);
            values.push_back(p.z);
        }
        add(node, "translation", buffer->floats(values, 3, "VEC3", false));
        // Turns of neighbouring samples differ by little, so their halves'
        // quaternions lie on one side of the sphere.
        add(node, "rotation", rotations([&motion](std::int64_t k) {
                const double half = 0.5 * double(motion.placement(k).facing);
                return Rotation{std::cos(half), 0.0, std::sin(half), 0.0};
            }));
    }

    void figure(const JointMotion& motion, const FigureNodes& nodes) {
        if (nodes.placed) placement(motion, nodes.base + ORIGIN);
        for (int limb = TORSO; limb < kLimbCount; ++limb) {
            add(nodes.base + limb, "rotation",
                rotations([&motion, limb](std::int64_t k) { return localRotation(motion, k, limb); }));
            const int parent = kLimbParents[limb];
            if (parent != ORIGIN && motion.lengthVaries[parent]) add(nodes.base + limb, "translation", spans(motion, parent));
            if (!motion.lengthVaries[limb]) continue;
            values.clear();
            for (std::size_t j = 0; j < keys; ++j) {
                double s[3];
                motion.span(sampleOf(j), limb, s);
                values.push_back(static_cast<float>(lengthOf(s)));
                values.push_back(1.0f);
                values.push_back(1.0f);
            }
            add(nodes.base + limb + kSegmentBase, "scale", buffer->floats(values, 3, "VEC3", false));
            if (leafIndex(limb) >= 0) add(nodes.base + kEndBase + leafIndex(limb), "translation", spans(motion, limb));
        }
    }

    std::string json() const {
        return "[{\"name\":\"motion\",\"samplers\":[" + samplers + "],\"channels\":[" + channels + "]}]";
    }
};

// A colour channel of the file's sRGB in the linear scale glTF's factors take.
std::string linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return number(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}

std::string material(const std::string& name, Colour colour) {
    return "{\"name\":\"" + name + "\",\"pbrMetallicRoughness\":{\"baseColorFactor\":[" + linear(colour.r) + "," +
           linear(colour.g) + "," + linear(colour.b) + ",1],\"metallicFactor\":0,\"roughnessFactor\":1}}";
}

// Lowest byte first, as the binary container requires: 0x46546C67 becomes 67 6C 54 46, which reads
// "glTF".
void putWord(std::string& text, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) text += static_cast<char>((value >> (8 * i)) & 0xff);
}

enum GltfContainer {
    kGltfBinary,     // .glb: the JSON and the data in one binary file
    kGltfEmbedded,   // .gltf: JSON with the data as a base64 data URI
};

int writeScene(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
               GltfContainer container, Outcome* status) {
    const Scene& scene = sampler.scene();
    const std::int32_t figures = scene.figureCount();
    // An animation file's figure, alone and never moved, keeps its file.
    bool plain = figures == 1;
    for (std::int32_t i = 0; plain && i < scene.count(); ++i) plain = isZeroPlacement(scene.placementAt(0, i));

    GltfBuffer buffer;
    const int bar = buffer.mesh(segmentBar(kSegmentThickness));
    const int sphere = buffer.mesh(headSphere(float(kHeadRadius)));
    GltfAnimation animation;
    animation.buffer = &buffer;
    std::string nodeList, roots, meshes, materials;
    std::int64_t samples = 0;
    for (std::int32_t f = 0; f < figures; ++f) {
        JointMotion motion;
        if (motion.collect(sampler, progress, status, f) != 0) return -1;
        if (f == 0) animation.timesOf(motion);
        samples = motion.sampleCount;
        FigureNodes figure;
        figure.base = f * kNodesPerFigure;
        figure.root = plain ? std::string(kLimbNames[ORIGIN]) : escaped(scene.name(f));
        if (figures > 1) figure.prefix = escaped(scene.name(f)) + " ";
        figure.material = f;
        figure.placed = !plain;
        animation.figure(motion, figure);
        const std::string comma = f > 0 ? "," : "";
        nodeList += comma + nodes(motion, figure);
        roots += comma + std::to_string(figure.base);
        meshes += comma + primitive(bar, f) + "," + primitive(sphere, f);
        materials += comma + material(plain ? "figure" : escaped(scene.name(f)), scene.colour(f));
    }
    buffer.align();

    std::string json = "{\"asset\":{\"version\":\"2.0\",\"generator\":\"Zorvalit\"},\"scene\":0,"
                       "\"scenes\":[{\"nodes\":[" + roots + "]}],\"nodes\":[" + nodeList +
                       "],\"meshes\":[" + meshes + "],\"materials\":[" + materials + "],\"accessors\":[" +
                       buffer.accessors + "],\"bufferViews\":[" + buffer.views + "],\"animations\":" +
                       animation.json() + ",\"buffers\":[{\"byteLength\":" + std::to_string(buffer.bytes.size());

    OutputFile out;
    if (out.create(request.output, status, request.input) != 0) return -1;
    if (container == kGltfEmbedded) {
        json += ",\"uri\":\"data:application/octet-stream;base64,";
        out.write(json.data(), json.size());
        writeBase64(out, buffer.bytes);
        const std::string tail = "\"}]}\n";
        out.write(tail.data(), tail.size());
    } else {
        json += "}]}";
        // Chunks are 4-byte aligned: the JSON padded with spaces, the data
        // (already aligned) as it is.
        while (json.size() % 4 != 0) json += ' ';
        std::string head;
        putWord(head, 0x46546C67);   // "glTF"
        putWord(head, 2);
        putWord(head, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + buffer.bytes.size()));
        putWord(head, static_cast<std::uint32_t>(json.size()));
        putWord(head, 0x4E4F534A);   // "JSON"
        head += json;
        putWord(head, static_cast<std::uint32_t>(buffer.bytes.size()));
        putWord(head, 0x004E4942);   // "BIN"
        out.write(head.data(), head.size());
        out.write(buffer.bytes.data(), buffer.bytes.size());
    }
    if (progress.advance(2 * samples, 2 * samples, status) != 0) return -1;
    if (out.commit(status) != 0) return -1;
    *status = Outcome{};
    return 0;
}

}  // namespace

int writeGlb(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
             Outcome* status) {
    return writeScene(sampler, request, progress, kGltfBinary, status);
}

int writeGltf(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
              Outcome* status) {
    return writeScene(sampler, request, progress, kGltfEmbedded, status);
}
