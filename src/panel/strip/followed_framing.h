// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/scene.h"
#include "editing/frames_touched.h"
#include "panel/strip/thumbnail_framing.h"

#include <cstdint>
#include <vector>

// framingOf kept up to date as the frames change, so that a change of a few
// frames solves only those, however long the scene: the strip follows a
// drag with it on every motion event. It keeps, for every frame, the box of
// every figure's joints in it and whether one of them is placed off zero,
// in a tree of such boxes whose root holds the scene's; 2 boxes of 28 bytes
// a frame, 56 bytes whatever the number of figures (3.5 bytes a
// figure-frame for 16 figures). It belongs to the strip: the model keeps
// nothing for it.
struct FollowedFraming {
    struct Box {
        float lo[3];
        float hi[3];
        bool placed;   // a figure off the zero placement in the frame
    };

    // The framing the scene had when last followed.
    const ThumbnailFraming& framing() const { return framing_; }

    // Works everything out again from every figure-frame.
    void rebuild(const Scene& scene);
    // After a change that replaced the `removed` frames from `first` on by
    // the `inserted` now there, the other frames as they were: solves the
    // inserted frames alone. A span that does not fit what was followed
    // last (another number of figures or frames) rebuilds.
    void follow(const Scene& scene, std::int32_t first, std::int32_t removed, std::int32_t inserted);
    // After a change of the frames that noted `touched` (takeFramesTouched):
    // its span followed, or everything worked out again when it noted none
    // or several.
    void followTouched(const Scene& scene, const FramesTouched& touched);

private:
    void setLeaf(std::int32_t i, const Box& box);
    void combineAll();
    void takeRoot();

    std::int32_t figures_ = -1;
    std::int32_t count_ = 0;
    std::vector<Box> tree_;   // leaves at count_ + i; node k holds nodes 2k and 2k + 1; the root is 1
    ThumbnailFraming framing_;
};
