// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/file_status.h"
#include "pose/frame.h"

#include <cstdint>
#include <vector>

// The animation document: the key poses in playback order, plus the blend
// frame that playback fills with the in-between pose. Indices are not
// validated; callers keep them within 0 to count() - 1.
class FrameSequence {
public:
    std::int32_t count() const { return static_cast<std::int32_t>(frames.size()); }
    Frame& frameAt(std::int32_t i) { return frames[i]; }
    const Frame& frameAt(std::int32_t i) const { return frames[i]; }

    // Appends a copy of the last frame; on an empty sequence, an all-zero frame.
    void appendCopyOfLast();
    void eraseAt(std::int32_t i);
    void assignAt(std::int32_t i, const Frame& source);
    void clear();

    std::int32_t interval(std::int32_t i) const { return frames[i].interval; }
    void setInterval(std::int32_t i, std::int32_t milliseconds) { frames[i].interval = milliseconds; }
    std::int32_t frequency(std::int32_t i) const { return frames[i].frequency; }
    void setFrequency(std::int32_t i, std::int32_t value) { frames[i].frequency = value; }
    std::uint8_t easing(std::int32_t i) const { return frames[i].easing; }
    void setEasing(std::int32_t i, std::uint8_t value) { frames[i].easing = value; }

    // Sum of the intervals of all frames but the last, in 64-bit arithmetic
    // so that no file can overflow it; 0 for one frame or none.
    std::int64_t totalDuration() const;

    // Parents, children and orientations of every frame from `parents`; the
    // blend frame gets the parents.
    void rebuildHierarchy(const std::int32_t (&parents)[kLimbCount]);

    void solveFrame(std::int32_t i);
    Frame& solveBlendFrame();
    void adjustLimb(std::int32_t frame, std::int32_t limb, float dXY, float dYZ, float dZX,
                    float dLength, std::int32_t alterChildren);

    // Caches, in frame a, each limb's interpolation towards frame a + 1 (or
    // towards itself for the last frame).
    void prepareBlend(std::int32_t a);
    // Writes the pose between frame i and its prepared target at t into the
    // blend frame. Allocates nothing.
    void blend(std::int32_t i, float t);
    // True while frame i's prepared transition still belongs to the frame at
    // index i: nothing has edited, replaced or moved it since prepareBlend(i).
    bool isPrepared(std::int32_t i) const { return preparedFrame_ == i; }

    // Appends the file's frames (children lists empty) after the frames held.
    // Returns 0, or -1 with the reason in *status when the file is refused;
    // a refused file appends nothing.
    std::int32_t load(const char* name, FileStatus* status = nullptr);
    // Writes every frame. Returns 0, or -1 with the reason in *status; a
    // failed save leaves any old file as it was.
    std::int32_t save(const char* name, FileStatus* status = nullptr) const;

    std::vector<Frame> frames;
    Frame blendFrame;

private:
    void forgetPreparation() { preparedFrame_ = -1; }

    std::int32_t preparedFrame_ = -1;
};
