// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A scene as an editor might hold it, for benchmarks of large scenes.

#include "anim/frame_sequence.h"
#include "anim/scene.h"
#include "support/varied_frames.h"

#include <cstdint>

// `figures` figures over `frames` frames, every figure-frame its own pose
// and placement.
inline Scene variedScene(std::int32_t figures, std::int32_t frames) {
    FrameSequence first;
    for (std::int32_t k = 0; k < frames; ++k) first.append(variedFrame(k));
    first.rebuildHierarchy(kLimbParents);
    Scene scene = Scene::ofSequence(first);
    while (scene.figureCount() < figures) scene.addCopyOf(scene.figureCount() - 1);
    for (std::int32_t f = 0; f < figures; ++f) {
        for (std::int32_t k = 0; k < frames; ++k) {
            Frame pose = variedFrame(std::int64_t(k) * 7 + f);
            rebuildHierarchy(pose, kLimbParents);
            scene.assignPose(f, k, pose);
            scene.setPlacement(f, k, {0.01f * float(k), 0.1f * float(k % 5), -1.5f * float(f), 0.002f * float(k)});
        }
    }
    return scene;
}
