// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/strip/frame_strip_paint.h"

#include "panel/strip/frame_strip_layout.h"
#include "panel/strip/long_turn_mark.h"
#include "panel/translate.h"
#include "anim/long_turns.h"
#include "anim/placement.h"
#include "pose/kinematics.h"

#include <glib.h>

#include <algorithm>
#include <cmath>

namespace {

// The preview's head: a ball of this radius beyond the NECK's end.
constexpr float kHeadRadius = 0.4f;

// Carries the line from the torso's joint to the neck's on by one radius: with the joints at
// heights 1.5 and 2.0 the ball is centred at 2.4 and touches the neck's end.
void paintHead(cairo_t* cr, const Frame& solved, const ScreenCamera& camera, double left) {
    const Vec3& neck = solved.limbs[NECK].position;
    Vec3 offset = neck - solved.limbs[TORSO].position;
    normalize(offset);
    Vec3 centre = offset * kHeadRadius;
    centre += neck;
    double x, y;
    if (!camera.project(centre, &x, &y)) return;
    // The eye looks along negative z, so the negated z is the depth, and a head further away comes
    // out smaller.
    const double radius = kHeadRadius * camera.pixelsPerUnit(-double(camera.toEye(centre).z));
    // Written so that NaN fails too. A ball as wide as the figure area or wider, from a camera
    // very close to it, is not drawn.
    if (!(radius > 0.0 && radius < kThumbnailFigureWidth)) return;
    cairo_new_sub_path(cr);
    cairo_arc(cr, left + kThumbnailFigureLeft + x, kThumbnailFigureTop + y, radius, 0.0, 2.0 * G_PI);
    cairo_fill(cr);
}

// Draws in the source colour the caller has set, which serves the lines and the head alike. The
// joint positions must be solved, since only they are read here.
void paintSolved(cairo_t* cr, const Frame& solved, double left, const ScreenCamera& camera) {
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Starts at 1, as limb 0 is the root and has no parent to draw a line from.
    for (int limb = 1; limb < kLimbCount; ++limb) {
        const Limb& l = solved.limbs[limb];
        double x0, y0, x1, y1;
        // A line with an end that cannot be projected is left out alone, and the rest of the
        // figure is still drawn.
        if (!camera.project(solved.limbs[l.parent].position, &x0, &y0) || !camera.project(l.position, &x1, &y1)) continue;
        cairo_move_to(cr, left + kThumbnailFigureLeft + x0, kThumbnailFigureTop + y0);
        cairo_line_to(cr, left + kThumbnailFigureLeft + x1, kThumbnailFigureTop + y1);
    }
    cairo_stroke(cr);
    paintHead(cr, solved, camera, left);
}

void paintFigure(cairo_t* cr, const Frame& frame, double left, const EditorState& view) {
    // The stored positions may be stale; the preview solves before it draws.
    Frame solved = frame;
    solvePose(solved);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
    paintSolved(cr, solved, left, thumbnailCamera(view));
}

// Every figure of frame `index`, solved, placed and moved by -target: the
// camera turns about the framing's target.
void paintFigures(cairo_t* cr, const Scene& scene, std::int32_t index, double left, const EditorState& view,
                  const ThumbnailFraming& framing) {
    ScreenCamera camera = thumbnailCamera(view);
    // The framing can only move the camera back: at distance 10 a framing of 14 gives 14, while a
    // view already at 20 stays there.
    camera.distance = std::max(camera.distance, framing.distance);
    Vec3 placed[kLimbCount];
    for (std::int32_t f = 0; f < scene.figureCount(); ++f) {
        Frame pose = scene.frameAt(f, index);
        solvePose(pose);
        placeJoints(pose, scene.placementAt(f, index), placed);
        // The placed joints go back into the copied frame, because paintSolved takes its positions
        // from there.
        for (int k = 0; k < kLimbCount; ++k) pose.limbs[k].position = placed[k] - framing.target;
        const Colour c = scene.colour(f);
        // Black stays the lone figure's near-black.
        if (c == Colour{}) {
            cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
        } else {
            cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
        }
        paintSolved(cr, pose, left, camera);
    }
}

// Centres the text in the cell by its advance: 30 pixels of text start 33 in from the left.
void paintCaption(cairo_t* cr, double left, double baseline, const char* text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    cairo_move_to(cr, left + (kThumbnailCellWidth - extents.x_advance) / 2.0, baseline);
    cairo_show_text(cr, text);
}

}  // namespace

ScreenCamera thumbnailCamera(const EditorState& view) {
    // The preview's field of view is ScreenCamera's default.
    return figureCamera(view, kThumbnailFigureWidth, kThumbnailFigureHeight, ScreenCamera{}.fieldOfViewDegrees);
}

namespace {

// A mark of SINUS easing left of the index: one wave.
void paintEasingMark(cairo_t* cr, double left, double baseline) {
    constexpr double kWidth = 14.0;
    constexpr double kHeight = 3.5;
    cairo_save(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, left + 5, baseline - 4);
    for (int i = 1; i <= 14; ++i) {
        const double x = kWidth * i / 14.0;
        // One full wave in 14 steps of a pixel. Cairo's y grows downwards, so the minus makes it
        // rise first, to 3.5 above the middle line.
        cairo_line_to(cr, left + 5 + x, baseline - 4 - kHeight * std::sin(2.0 * G_PI * x / kWidth));
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The frequency right of the index, when the transition runs more than once.
void paintFrequency(cairo_t* cr, double left, double baseline, std::int32_t frequency) {
    // TRANSLATORS: a frame's frequency under its thumbnail in the frame strip, as in "×3".
    gchar* text = g_strdup_printf(translate("×%d"), int(frequency));
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    cairo_move_to(cr, left + kThumbnailCellWidth - 5 - extents.x_advance, baseline);
    cairo_show_text(cr, text);
    g_free(text);
}

// Paints one cell whole, from background to focus frame, and leaves the context as it found it.
// `frame` supplies the captions, and also the figure when there is no scene or the framing is not
// fitted.
void paintCell(cairo_t* cr, const Frame& frame, std::int32_t index, CellMark mark, bool focused,
               const EditorState& view, const Scene* scene, const ThumbnailFraming& framing) {
    const double left = cellLeft(index);
    const bool current = mark == CellMark::Current;
    cairo_save(cr);
    cairo_rectangle(cr, left, 0, kThumbnailCellWidth, kThumbnailCellHeight);
    cairo_clip(cr);
    if (current) {
        cairo_set_source_rgb(cr, 0.25, 0.45, 0.85);
    } else if (mark == CellMark::Selected) {
        cairo_set_source_rgb(cr, 0.58, 0.70, 0.93);
    } else {
        cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
    }
    cairo_paint(cr);
    cairo_rectangle(cr, left + kThumbnailFigureLeft, kThumbnailFigureTop, kThumbnailFigureWidth, kThumbnailFigureHeight);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_fill(cr);
    // Filling used up the path, so the rectangle is made again to clip the figure to its white
    // area.
    cairo_rectangle(cr, left + kThumbnailFigureLeft, kThumbnailFigureTop, kThumbnailFigureWidth, kThumbnailFigureHeight);
    cairo_clip(cr);
    if (scene != nullptr && framing.fitted) {
        paintFigures(cr, *scene, index, left, view, framing);
    } else {
        paintFigure(cr, frame, left, view);
    }
    // The captions lie below the figure area and its clip would cut them off. Resetting drops the
    // cell's clip as well, which is therefore set again.
    cairo_reset_clip(cr);
    cairo_rectangle(cr, left, 0, kThumbnailCellWidth, kThumbnailCellHeight);
    cairo_clip(cr);

    if (current) {
        cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    } else {
        cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    }
    cairo_set_font_size(cr, 11.0);
    // 4 + 66 + 13 puts the index at 83. The interval's baseline, 13 lower at 96, leaves 4 pixels
    // to the cell's foot.
    const double indexBaseline = kThumbnailFigureTop + kThumbnailFigureHeight + 13;
    gchar* number = g_strdup_printf("%d", int(index));
    paintCaption(cr, left, indexBaseline, number);
    g_free(number);
    if (frame.easing == SINUS) paintEasingMark(cr, left, indexBaseline);
    if (frame.frequency != 1) paintFrequency(cr, left, indexBaseline, frame.frequency);
    // TRANSLATORS: a frame's interval under its thumbnail in the frame strip.
    gchar* interval = g_strdup_printf(translate("%d ms"), int(frame.interval));
    paintCaption(cr, left, kThumbnailFigureTop + kThumbnailFigureHeight + 26, interval);
    g_free(interval);
    if (current && focused) {
        // The keyboard's place: a dashed frame inside the cell.
        const double dash[] = {2.0, 2.0};
        cairo_set_dash(cr, dash, 2, 0.0);
        cairo_set_line_width(cr, 1.0);
        // The half pixels put the line, 1 wide, squarely on one row of pixels: centred on 1.5 it
        // covers 1 to 2.
        cairo_rectangle(cr, left + 1.5, 1.5, kThumbnailCellWidth - 3, kThumbnailCellHeight - 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace

// The current frame is tested first, as it may be among the selected ones too and must not get
// their paler mark.
CellMark cellMarkOf(const FrameSelection& selection, std::int32_t index) {
    if (index == selection.current) return CellMark::Current;
    return selection.contains(index) ? CellMark::Selected : CellMark::Plain;
}

void paintThumbnail(cairo_t* cr, const Frame& frame, std::int32_t index, bool current, const EditorState& view) {
    paintThumbnail(cr, frame, index, current ? CellMark::Current : CellMark::Plain, false, view);
}

void paintThumbnail(cairo_t* cr, const Frame& frame, std::int32_t index, CellMark mark, bool focused,
                    const EditorState& view) {
    // With no scene to draw from, paintCell shows the given frame's figure alone, with the
    // preview's camera.
    paintCell(cr, frame, index, mark, focused, view, nullptr, ThumbnailFraming{});
}

void paintSceneStrip(cairo_t* cr, const Scene& scene, std::int32_t current, const EditorState& view,
                     const ThumbnailFraming& framing, double left, double width) {
    // One current frame counts as a selection of that frame, drawn without the keyboard's dashed
    // frame.
    paintSceneStrip(cr, scene, FrameSelection::single(current), false, view, framing, left, width);
}

void paintSceneStrip(cairo_t* cr, const Scene& scene, const FrameSelection& selection, bool focused,
                     const EditorState& view, const ThumbnailFraming& framing, double left, double width) {
    const CellRange cells = cellsInSpan(left, width, scene.count());
    // The captions and the easing mark come from the selected figure's frames, while the figures
    // drawn in a fitted framing are all those of the scene.
    const FrameSequence& shown = scene.poses(view.selectedFigure);
    for (std::int32_t i = cells.first; i < cells.end; ++i) {
        paintCell(cr, shown.frameAt(i), i, cellMarkOf(selection, i), focused, view, &scene, framing);
        // After paintCell, which would otherwise cover the mark with its background.
        if (startsLongTurn(scene, i)) paintLongTurnMark(cr, i);
    }
}

// The strip of a single sequence: with no scene there are no other figures, placements or fitted
// framing, and just the current frame is marked.
void paintStrip(cairo_t* cr, const FrameSequence& sequence, std::int32_t current, const EditorState& view,
                double left, double width) {
    const CellRange cells = cellsInSpan(left, width, sequence.count());
    for (std::int32_t i = cells.first; i < cells.end; ++i) {
        paintThumbnail(cr, sequence.frameAt(i), i, i == current, view);
        if (startsLongTurn(sequence, i)) paintLongTurnMark(cr, i);
    }
}

void paintPoseFigure(cairo_t* cr, const Frame& solved, const Vec3& centre, const ScreenCamera& camera) {
    Frame moved = solved;
    // Moves the pose so that `centre` comes to the origin, in a copy, which leaves the caller's
    // solved frame as it was.
    for (Limb& limb : moved.limbs) limb.position = limb.position - centre;
    cairo_save(cr);
    // paintSolved draws into a cell's figure area.
    cairo_translate(cr, -kThumbnailFigureLeft, -kThumbnailFigureTop);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.08);
    paintSolved(cr, moved, 0.0, camera);
    cairo_restore(cr);
}
