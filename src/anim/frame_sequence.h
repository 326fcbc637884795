// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_list.h"
#include "anim/load_progress.h"
#include "anim/outcome.h"
#include "pose/frame.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The animation document: the key poses in playback order, plus the blend
// frame that blend fills with the in-between pose (the preview blends into a
// copy of it, leaving the document as it is). Indices are not validated;
// callers keep them within 0 to count() - 1.
//
// The frames are private so that every change of an interval passes through
// here: the sum of the intervals is kept up to date instead of being summed
// at each transition of a playback.
// Called, when set, between the check of a file and the reading of its
// frames; tests change the file there.
extern void (*betweenLoadPasses)(const char* name);

class FrameSequence {
public:
    std::int32_t count() const { return static_cast<std::int32_t>(frames.size()); }
    const Frame& frameAt(std::int32_t i) const { return frames[i]; }
    const FrameList& allFrames() const { return frames; }
    // Frame i's limbs, to edit a pose in place; the transition fields have
    // their own setters.
    std::array<Limb, kLimbCount>& limbsAt(std::int32_t i) { return frames[i].limbs; }

    void append(const Frame& frame);
    // Appends a copy of the last frame; on an empty sequence, an all-zero frame.
    void appendCopyOfLast();
    // Inserts a copy of `frame` before index i; i == count() appends.
    void insertAt(std::int32_t i, const Frame& frame);
    void eraseAt(std::int32_t i);
    // Moves frame `from` to index `to`, the frames between closing up; each
    // frame keeps its own interval, frequency and easing, so the sum stays.
    void moveFrame(std::int32_t from, std::int32_t to);
    // Frames first to first + removed - 1 give way to `inserted` all-zero
    // frames, for the caller to fill with assignAt: undo puts a run of frames
    // back so without copying the frames after it once per frame.
    void replaceWithBlank(std::int32_t first, std::int32_t removed, std::int32_t inserted);
    void assignAt(std::int32_t i, const Frame& source);
    // Replaces every frame, taking over the vector's storage.
    void assignAll(FrameList replacement);
    void clear();

    std::int32_t interval(std::int32_t i) const { return frames[i].interval; }
    void setInterval(std::int32_t i, std::int32_t milliseconds);
    std::int32_t frequency(std::int32_t i) const { return frames[i].frequency; }
    void setFrequency(std::int32_t i, std::int32_t value) { frames[i].frequency = value; }
    std::uint8_t easing(std::int32_t i) const { return frames[i].easing; }
    void setEasing(std::int32_t i, std::uint8_t value) { frames[i].easing = value; }

    // Sum of the intervals of all frames but the last, in 64-bit arithmetic
    // so that no file can overflow it; 0 for one frame or none. Constant time.
    std::int64_t totalDuration() const {
        return frames.empty() ? 0 : intervalSum_ - frames.back().interval;
    }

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
    void blend(std::int32_t i, float t) { blendInto(blendFrame, i, t); }
    // The same into `out`: the lengths and orientations of limbs TORSO to
    // FEETL; the rest of `out` is left as it is.
    void blendInto(Frame& out, std::int32_t i, float t) const;
    // True while frame i's prepared transition still belongs to the frame at
    // index i: nothing has edited, replaced or moved it since prepareBlend(i).
    bool isPrepared(std::int32_t i) const { return preparedFrame_ == i; }

    // Appends the file's frames (children lists empty) after the frames held.
    // Returns 0, or -1 with the reason in *status when the file is refused;
    // a refused file appends nothing.
    std::int32_t load(const char* name, Outcome* status = nullptr);
    // Replaces the frames with the file's, each with its hierarchy built
    // from kLimbParents as it is read; the blend frame starts anew. Returns
    // the number of frames read, or -1 with the reason in *status. The file's
    // frames are read into storage of their own, taken before the file is
    // read: a file they do not fit in memory for is refused at once ("not
    // enough memory for N frames"), and the document stays as it was until
    // the file has been read whole, so a refused file, one that holds no
    // frames (0) and a load that `progress` cancels (kFileLoadCancelled)
    // change nothing. Only a file that another program changes while it is
    // read can fail after frames were replaced: the frames read whole before
    // the change are kept, so the document is never a mix of old and new
    // frames.
    std::int32_t loadReplacing(const char* name, Outcome* status = nullptr, const LoadProgress& progress = {});
    // The same from the file open at `fd`, which the caller checked and
    // keeps; `name` names it in the reasons.
    std::int32_t loadReplacingOpen(int fd, const char* name, Outcome* status = nullptr);
    // Writes every frame. Returns 0, or -1 with the reason in *status; a
    // failed save leaves any old file as it was.
    std::int32_t save(const char* name, Outcome* status = nullptr) const;

    Frame blendFrame;

private:
    void forgetPreparation() { preparedFrame_ = -1; }
    // Both loads: the file's frames after those held, or in their place
    // with their hierarchy built (`replacing`). Returns their count or -1.
    std::int32_t readFrames(const char* name, Outcome* status, bool replacing, const LoadProgress& progress);
    std::int32_t readOpenFrames(int fd, const char* name, Outcome* status, bool replacing,
                                const LoadProgress& progress);
    // What a replacing load does once `read` frames were read.
    std::int32_t replaced(std::int32_t read);

    FrameList frames;
    // Every frame's interval summed; at most 2^31 values of 32 bits each, so
    // 64 bits cannot overflow.
    std::int64_t intervalSum_ = 0;
    std::int32_t preparedFrame_ = -1;
};
