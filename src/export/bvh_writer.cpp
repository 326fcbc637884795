// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/bvh_writer.h"

#include "export/bvh_euler.h"
#include "export/joint_motion.h"
#include "export/number_text.h"
#include "export/output_file.h"

#include <unistd.h>

#include <string>
#include <vector>

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// One joint of the hierarchy, in the order the channels appear in a motion line.
struct BvhJoint {
    int limb;           // the limb starting here; for an end joint, the leaf it ends
    int parentLimb;     // the limb whose joint this one hangs from
    bool isEnd;         // the end joint of a leaf whose length changes
    bool hasPositions;  // position channels before the rotations
};

struct BvhLayout {
    std::string header;
    std::vector<BvhJoint> joints;
};

constexpr int kDecimals = 6;

std::string numbers(const double v[3]) {
    std::string text;
    for (int i = 0; i < 3; ++i) {
        text += ' ';
        appendFixed(text, v[i], kDecimals);
    }
    return text;
}

// One line of the hierarchy, indented by tabs.
void addLine(std::string& text, int depth, const std::string& line) {
    text.append(std::size_t(depth), '\t');
    text += line;
    text += '\n';
}

constexpr const char* kSixChannels = "CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation";

// The joint of `limb` and everything below it, as hierarchy text.
void addJoint(BvhLayout& layout, const JointMotion& motion, int limb, int depth) {
    const int parent = kLimbParents[limb];
    const bool root = limb == ORIGIN;
    // A joint sits at its parent limb's end: fixed when that limb keeps its
    // length, moved by position channels when it does not.
    const bool moving = !root && parent != ORIGIN && motion.lengthVaries[parent];
    double offset[3] = {0.0, 0.0, 0.0};
    if (!root && parent != ORIGIN && !moving) motion.span(0, parent, offset);

    std::string& text = layout.header;
    addLine(text, depth, std::string(root ? "ROOT " : "JOINT ") + kLimbNames[limb]);
    addLine(text, depth, "{");
    addLine(text, depth + 1, "OFFSET" + numbers(offset));
    addLine(text, depth + 1, root || moving ? kSixChannels : "CHANNELS 3 Zrotation Xrotation Yrotation");
    layout.joints.push_back({limb, parent, false, root || moving});

    bool leaf = true;
    for (int child = TORSO; child < kLimbCount; ++child) {
        if (kLimbParents[child] != limb) continue;
        leaf = false;
        addJoint(layout, motion, child, depth + 1);
    }
    if (leaf) {
        double end[3] = {0.0, 0.0, 0.0};
        int siteDepth = depth + 1;
        if (motion.lengthVaries[limb]) {
            addLine(text, depth + 1, std::string("JOINT ") + kLimbNames[limb] + "_END");
            addLine(text, depth + 1, "{");
            addLine(text, depth + 2, "OFFSET 0.000000 0.000000 0.000000");
            addLine(text, depth + 2, kSixChannels);
            layout.joints.push_back({limb, limb, true, true});
            siteDepth = depth + 2;
        } else {
            motion.span(0, limb, end);
        }
        addLine(text, siteDepth, "End Site");
        addLine(text, siteDepth, "{");
        addLine(text, siteDepth + 1, "OFFSET" + numbers(end));
        addLine(text, siteDepth, "}");
        if (motion.lengthVaries[limb]) addLine(text, depth + 1, "}");
    }
    addLine(text, depth, "}");
}

// The motion lines, one per sample.
struct BvhLines {
    const BvhLayout* layout;
    const JointMotion* motion;
    std::vector<EulerZxy> previous;   // per joint, the angles of the sample before
    std::vector<Rotation> rest;       // per limb, the inverse of its turn in sample 0
    std::string text;

    const std::string& line(std::int64_t k) {
        // Each limb's turn away from the rest pose, in the world.
        Rotation world[kLimbCount];
        for (int limb = TORSO; limb < kLimbCount; ++limb) world[limb] = motion->rotation(k, limb) * rest[limb];
        text.clear();
        const auto put = [&](double value) {
            if (!text.empty()) text += ' ';
            appendFixed(text, value, kDecimals);
        };
        for (std::size_t j = 0; j < layout->joints.size(); ++j) {
            const BvhJoint& joint = layout->joints[j];
            if (joint.hasPositions && joint.limb != ORIGIN) {
                // The parent limb's span, seen from the parent joint.
                double v[3] = {0.0, 0.0, 0.0};
                motion->span(k, joint.parentLimb, v);
                world[joint.parentLimb].inverse().turn(v);
                put(v[0]);
                put(v[1]);
                put(v[2]);
            }
            EulerZxy angles;
            if (joint.limb == ORIGIN) {
                // The figure's move and turn about the vertical; + 0.0 writes a -0 as 0.
                const Placement placement = motion->placement(k);
                const double v[3] = {double(placement.x) + 0.0, double(placement.y) + 0.0, double(placement.z) + 0.0};
                put(v[0]);
                put(v[1]);
                put(v[2]);
                angles.y = double(placement.facing) + 0.0;
            } else if (!joint.isEnd) {
                angles = eulerZxyNear(world[joint.parentLimb].inverse() * world[joint.limb], previous[j]);
                previous[j] = angles;
            }
            put(angles.z * kDegreesPerRadian);
            put(angles.x * kDegreesPerRadian);
            put(angles.y * kDegreesPerRadian);
        }
        text += '\n';
        return text;
    }
};

}  // namespace

namespace {

// Figure `figure`'s motion file, written into `out` (not yet committed).
int writeFigure(AnimationSampler& sampler, std::int32_t figure, OutputFile& out, const ExportProgress& progress,
                Outcome* status) {
    JointMotion motion;
    if (motion.collect(sampler, progress, status, figure) != 0) return -1;

    BvhLayout layout;
    layout.header = "HIERARCHY\n";
    addJoint(layout, motion, ORIGIN, 0);
    layout.header += "MOTION\nFrames: " + std::to_string(motion.sampleCount) + "\nFrame Time: ";
    appendFixed(layout.header, 1.0 / double(motion.rate), 9);
    layout.header += '\n';

    BvhLines lines;
    lines.layout = &layout;
    lines.motion = &motion;
    lines.previous.assign(layout.joints.size(), EulerZxy{});
    lines.rest.assign(kLimbCount, Rotation{});
    for (int limb = TORSO; limb < kLimbCount; ++limb) lines.rest[limb] = motion.rotation(0, limb).inverse();

    out.write(layout.header.data(), layout.header.size());
    const std::int64_t count = motion.sampleCount;
    for (std::int64_t k = 0; k < count; ++k) {
        const std::string& line = lines.line(k);
        out.write(line.data(), line.size());
        // Collecting the samples was the first half of the work.
        if (progress.advance(count + k + 1, 2 * count, status) != 0) return -1;
    }
    return 0;
}

}  // namespace

std::string bvhFigureName(const std::string& output, std::int32_t figure) {
    const std::size_t slash = output.find_last_of('/');
    const std::size_t dot = output.find_last_of('.');
    const std::size_t stem = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? output.size() : dot;
    return output.substr(0, stem) + "-" + std::to_string(figure + 1) + output.substr(stem);
}

int writeBvh(AnimationSampler& sampler, const ExportRequest& request, const ExportProgress& progress,
             Outcome* status) {
    const std::int32_t figures = sampler.figureCount();
    if (figures == 1) {
        OutputFile out;
        if (out.create(request.output, status, request.input) != 0) return -1;
        if (writeFigure(sampler, 0, out, progress, status) != 0) return -1;
        if (out.commit(status) != 0) return -1;
        *status = Outcome{};
        return 0;
    }
    // Every file is written whole before the first takes its name.
    std::vector<OutputFile> files(static_cast<std::size_t>(figures));
    for (std::int32_t f = 0; f < figures; ++f) {
        if (files[std::size_t(f)].create(bvhFigureName(request.output, f), status, request.input) != 0) return -1;
        if (writeFigure(sampler, f, files[std::size_t(f)], progress, status) != 0) return -1;
    }
    for (std::int32_t f = 0; f < figures; ++f) {
        if (files[std::size_t(f)].commit(status) == 0) continue;
        // One that failed takes the ones before with it: a set with a
        // figure missing would read as a smaller scene.
        for (std::int32_t before = 0; before < f; ++before) {
            ::unlink(files[std::size_t(before)].resolved.path.c_str());
        }
        return -1;
    }
    *status = Outcome{};
    return 0;
}
