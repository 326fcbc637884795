// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/strip/followed_framing.h"

#include "anim/placement.h"
#include "pose/kinematics.h"

#include <algorithm>
#include <cmath>

namespace {

using Box = FollowedFraming::Box;

// The start value for combined and boxOf: any finite coordinate replaces these infinities, so a
// frame without a finite joint adds nothing to the box of the node above it.
constexpr Box kEmpty = {{HUGE_VALF, HUGE_VALF, HUGE_VALF}, {-HUGE_VALF, -HUGE_VALF, -HUGE_VALF}, false};

Box combined(const Box& a, const Box& b) {
    Box box;
    for (int k = 0; k < 3; ++k) {
        box.lo[k] = std::min(a.lo[k], b.lo[k]);
        box.hi[k] = std::max(a.hi[k], b.hi[k]);
    }
    box.placed = a.placed || b.placed;
    return box;
}

// Every figure's joints in frame i, as framingOf solves and places them.
Box boxOf(const Scene& scene, std::int32_t i) {
    Box box = kEmpty;
    Vec3 placed[kLimbCount];
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        // A copy, because solvePose writes into the frame it is given and the scene is const here.
        Frame pose = scene.frameAt(f, i);
        solvePose(pose);
        const Placement& placement = scene.placementAt(f, i);
        placeJoints(pose, placement, placed);
        box.placed = box.placed || !isZeroPlacement(placement);
        for (const Vec3& p : placed) {
            // A joint with one bad coordinate is left out whole: an infinite one would stretch
            // every box up to the root.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
            const float c[3] = {p.x, p.y, p.z};
            for (int k = 0; k < 3; ++k) {
                box.lo[k] = std::min(box.lo[k], c[k]);
                box.hi[k] = std::max(box.hi[k], c[k]);
            }
        }
    }
    return box;
}

}  // namespace

void FollowedFraming::rebuild(const Scene& scene) {
    figures_ = scene.figureCount();
    count_ = scene.count();
    // Node 0 is unused. With 3 frames the leaves are nodes 3, 4 and 5, node 2 joins 4 and 5, and
    // the root joins 2 and 3. With one frame, leaf 1 is itself the root.
    tree_.assign(2 * std::size_t(count_), kEmpty);
    for (std::int32_t i = 0; i < count_; ++i) tree_[std::size_t(count_ + i)] = boxOf(scene, i);
    combineAll();
    takeRoot();
}

void FollowedFraming::follow(const Scene& scene, std::int32_t first, std::int32_t removed, std::int32_t inserted) {
    // figures_ starts at -1, which no scene matches, so the first call rebuilds. A `first` beyond
    // the end makes count_ - first negative, which no valid `removed` passes.
    const bool fits = scene.figureCount() == figures_ && first >= 0 && removed >= 0 && inserted >= 0 &&
                      removed <= count_ - first && count_ - removed + inserted == scene.count();
    if (!fits) {
        rebuild(scene);
        return;
    }
    if (removed == inserted) {
        for (std::int32_t i = first; i < first + inserted; ++i) setLeaf(i, boxOf(scene, i));
    } else {
        // The other frames' boxes move to their new places; the tree above
        // them is combined again, without solving a frame.
        const std::int32_t count = scene.count();
        std::vector<Box> tree(2 * std::size_t(count), kEmpty);
        // Read with the old count_, which must stay until the copies are done. With 10 frames,
        // first 4, removed 2 and inserted 3, the old boxes 6 to 9 land at 7 to 10 of 11.
        const auto leaves = tree_.begin() + count_;
        std::copy(leaves, leaves + first, tree.begin() + count);
        std::copy(leaves + first + removed, tree_.end(), tree.begin() + count + first + inserted);
        for (std::int32_t i = first; i < first + inserted; ++i) tree[std::size_t(count + i)] = boxOf(scene, i);
        tree_.swap(tree);
        count_ = count;
        combineAll();
    }
    takeRoot();
}

void FollowedFraming::followTouched(const Scene& scene, const FramesTouched& touched) {
    if (touched.noted && !touched.whole) {
        follow(scene, touched.first, touched.removed, touched.inserted);
    } else {
        rebuild(scene);
    }
}

// Replaces one leaf and combines only its ancestors again. Frame 2 of 3 is node 5, then nodes 2
// and 1 follow.
void FollowedFraming::setLeaf(std::int32_t i, const Box& box) {
    std::size_t k = std::size_t(count_ + i);
    tree_[k] = box;
    for (k /= 2; k >= 1; k /= 2) tree_[k] = combined(tree_[2 * k], tree_[2 * k + 1]);
}

void FollowedFraming::combineAll() {
    // Downwards, so that both children are ready before their parent reads them.
    for (std::int32_t k = count_ - 1; k >= 1; --k) {
        tree_[std::size_t(k)] = combined(tree_[2 * std::size_t(k)], tree_[2 * std::size_t(k) + 1]);
    }
}

void FollowedFraming::takeRoot() {
    framing_ = ThumbnailFraming{};
    // Without frames tree_ is empty and has no node 1 to read.
    if (count_ == 0) return;
    const Box& root = tree_[1];
    // A lone figure that stays put keeps the preview's camera.
    if (figures_ == 1 && !root.placed) return;
    const double lo[3] = {root.lo[0], root.lo[1], root.lo[2]};
    const double hi[3] = {root.hi[0], root.hi[1], root.hi[2]};
    framing_ = framingOfBox(lo, hi);
}
