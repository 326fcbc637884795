// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "anim/frame_sequence.h"
#include "anim/outcome.h"
#include "anim/placement.h"
#include "anim/placement_list.h"
#include "pose/frame.h"

#include <cstdint>
#include <string>
#include <vector>

// A scene: 1 to kMaxFigures figures sharing one run of frames. Each figure
// has a name, a colour, and in every frame a pose and a placement; a frame's
// interval, frequency and easing are the scene's and hold for every figure.
//
// Each figure's poses are a FrameSequence of their own, its frames' timing
// kept equal to every other figure's. So one figure with every placement
// zero is today's document: the editor's paths over a FrameSequence (its
// edits, its prepared blend, its file) run on figure 0 unchanged, and the
// .sff of such a scene is that sequence's file byte for byte. A figure-frame
// costs a Frame, as a frame does today, plus its 16-byte placement (held
// apart, in one array per figure, so the sequences stay as they are). A
// storage of the scene's own would save the 12 bytes of timing each Frame
// repeats but not the placement, and would give the editor a second kind
// of document to learn.
//
// Indices are not validated, as in FrameSequence: callers keep figures
// within 0 to figureCount() - 1 and frames within 0 to count() - 1. The
// commands that can be refused return 0, or -1 with the reason in *why
// (a kScene code; null for none).

constexpr std::int32_t kMaxFigures = 64;
// A name's UTF-8 bytes at most, as the scene file can hold them.
constexpr std::size_t kMaxFigureNameBytes = 255;
// Where Add Figure puts the copy: this far along +x from the original.
constexpr float kAddedFigureOffset = 1.5f;

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

inline bool operator==(const Colour& a, const Colour& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool operator!=(const Colour& a, const Colour& b) { return !(a == b); }

// The colours added figures take in turn: dark enough to read on white, none
// of them the red of the selected limb. The first is the first figure's black.
constexpr int kFigurePaletteSize = 6;
constexpr Colour kFigurePalette[kFigurePaletteSize] = {
    {0x00, 0x00, 0x00}, {0x1f, 0x4e, 0xb4}, {0x1b, 0x7a, 0x2e},
    {0x7b, 0x2d, 0x8e}, {0x9a, 0x52, 0x00}, {0x00, 0x6d, 0x77},
};

// Whether `name` is a well-formed UTF-8 string.
bool isUtf8(const std::string& name);

struct SceneFigure {
    std::string name;
    Colour colour;
    FrameSequence poses;    // timing equal to every other figure's
    PlacementList placements;  // one per frame
};

class Scene {
public:
    // One figure, "Figure 1" in black, without frames.
    Scene();
    // One figure "Figure 1" in black holding `poses`, every placement zero.
    static Scene ofSequence(FrameSequence poses);
    // The scene of `figures`, which the caller has checked: 1 to kMaxFigures
    // of them, names as checkName wants them, frames equal in count and
    // timing, a placement each.
    static Scene ofFigures(std::vector<SceneFigure> figures);

    std::int32_t figureCount() const { return static_cast<std::int32_t>(figures_.size()); }
    std::int32_t count() const { return figures_.front().poses.count(); }

    const std::string& name(std::int32_t figure) const { return figures_[figure].name; }
    Colour colour(std::int32_t figure) const { return figures_[figure].colour; }
    const FrameSequence& poses(std::int32_t figure) const { return figures_[figure].poses; }
    // A figure's poses for the paths that work on one FrameSequence (solving
    // a frame, a one-figure document built in place): a change of the
    // frames' number or timing must be made on every figure alike.
    FrameSequence& posesToEdit(std::int32_t figure) { return figures_[figure].poses; }
    const Frame& frameAt(std::int32_t figure, std::int32_t i) const { return figures_[figure].poses.frameAt(i); }
    // A figure's pose in frame i, to edit in place.
    std::array<Limb, kLimbCount>& limbsAt(std::int32_t figure, std::int32_t i) {
        return figures_[figure].poses.limbsAt(i);
    }
    void adjustLimb(std::int32_t figure, std::int32_t frame, std::int32_t limb, float dXY, float dYZ, float dZX,
                    float dLength, std::int32_t alterChildren) {
        figures_[figure].poses.adjustLimb(frame, limb, dXY, dYZ, dZX, dLength, alterChildren);
    }
    const Placement& placementAt(std::int32_t figure, std::int32_t i) const { return figures_[figure].placements[i]; }
    void setPlacement(std::int32_t figure, std::int32_t i, const Placement& placement) {
        figures_[figure].placements[i] = placement;
    }
    // The figure's pose in frame i from `source`, its limbs only; the
    // frame's timing stays the scene's.
    void assignPose(std::int32_t figure, std::int32_t i, const Frame& source);

    // Frame i's timing, for every figure at once.
    std::int32_t interval(std::int32_t i) const { return figures_.front().poses.interval(i); }
    void setInterval(std::int32_t i, std::int32_t milliseconds);
    std::int32_t frequency(std::int32_t i) const { return figures_.front().poses.frequency(i); }
    void setFrequency(std::int32_t i, std::int32_t value);
    std::uint8_t easing(std::int32_t i) const { return figures_.front().poses.easing(i); }
    void setEasing(std::int32_t i, std::uint8_t value);
    std::int64_t totalDuration() const { return figures_.front().poses.totalDuration(); }

    // "Figure N" for a figure to come: the lowest N no figure has taken,
    // from figureCount() + 1 on.
    std::string freeName() const;
    // The palette's colour for a figure to come.
    Colour nextColour() const { return kFigurePalette[figureCount() % kFigurePaletteSize]; }
    // Adds a copy of figure `from` in every frame, placed kAddedFigureOffset
    // further along +x, as the last figure, named freeName() and coloured
    // nextColour(). Its index, or -1 (kSceneFull).
    std::int32_t addCopyOf(std::int32_t from, Outcome* why = nullptr);
    // Adds `figure` as it is, as the last one: its poses must have count()
    // frames, timed as the scene's, and a placement each. Returns its index,
    // or -1 with *why: kSceneFull, or what is wrong with its name.
    std::int32_t addFigure(SceneFigure figure, Outcome* why = nullptr);
    // Never the last figure (kSceneLastFigure).
    std::int32_t removeFigure(std::int32_t figure, Outcome* why = nullptr);
    // A figure that undo gives back at index `at` (figureCount() appends),
    // unchecked: it had its name beside the others and count() frames timed
    // as theirs, and the scene has room for it.
    void insertFigure(std::int32_t at, SceneFigure figure);
    // A name that is not empty, holds no '/', is UTF-8 of at most
    // kMaxFigureNameBytes bytes and no other figure has.
    std::int32_t rename(std::int32_t figure, const std::string& name, Outcome* why = nullptr);
    // kOk when `name` could be figure `figure`'s (-1: a figure to come), or
    // the kScene code that says why not.
    int checkName(std::int32_t figure, const std::string& name) const;
    void recolour(std::int32_t figure, Colour colour) { figures_[figure].colour = colour; }
    // The name and colour a figure had, unchecked: the caller (undo) gives
    // every figure back its own, so that the names end unique.
    void restoreLook(std::int32_t figure, const std::string& name, Colour colour) {
        figures_[figure].name = name;
        figures_[figure].colour = colour;
    }

    // Every figure at once. Frame `source`, pose, placement and timing,
    // copied before index i (i == count() appends).
    void insertCopy(std::int32_t i, std::int32_t source);
    // A copy of frame i right after it.
    void duplicateFrame(std::int32_t i) { insertCopy(i + 1, i); }
    // Appends a copy of the last frame; on a scene without frames, an
    // all-zero frame with zero placements.
    void appendCopyOfLast();
    // Appends `frame` to every figure, pose and timing, each placed at zero.
    void append(const Frame& frame);
    void eraseFrame(std::int32_t i);
    // Frame `from` to index `to`, the frames between closing up.
    void moveFrame(std::int32_t from, std::int32_t to);
    // Every figure's `removed` frames from `first` on replaced by `inserted`
    // blank ones with zero placements, for the caller to fill with
    // restoreFrame and setPlacement (undo puts a run of frames back so).
    void replaceWithBlank(std::int32_t first, std::int32_t removed, std::int32_t inserted);
    // Figure's frame i as `source` holds it, timing included: the caller
    // restores every figure's frame i with equal timing.
    void restoreFrame(std::int32_t figure, std::int32_t i, const Frame& source) {
        figures_[figure].poses.assignAt(i, source);
    }
    // Parents, children and orientations of every figure's frames.
    void rebuildHierarchy(const std::int32_t (&parents)[kLimbCount]);

    // Every figure's transition from frame a towards a + 1 (the last frame
    // towards itself), as FrameSequence::prepareBlend.
    void prepareBlend(std::int32_t a);
    bool isPrepared(std::int32_t i) const;
    // Every figure between frame i and its prepared target at t: figure f's
    // pose into poses[f] (its limbs' lengths and orientations; the caller
    // solves it) and its placement into placements[f], figureCount() of each.
    // Allocates nothing.
    void blend(std::int32_t i, float t, Frame* poses, Placement* placements) const;
    // Figure `figure`'s placement alone, as blend gives it.
    Placement blendedPlacement(std::int32_t figure, std::int32_t i, float t) const;

    const SceneFigure& figureAt(std::int32_t figure) const { return figures_[figure]; }

private:
    std::vector<SceneFigure> figures_;
};

// Whether the scene can be saved as an animation file without losing
// anything: one figure, named "Figure 1" and black, every placement zero.
// Its file is then poses(0).save's.
bool fitsAnimationFile(const Scene& scene);
