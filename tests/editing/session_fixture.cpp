// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_fixture.h"

#include "editing/document_change.h"
#include "editing/editing_session.h"
#include "editing/file_commands.h"
#include "editing/history_commands.h"
#include "editing/session_changes.h"
#include "pose/float_bits.h"
#include "pose/frame_compare.h"

#include <cstring>

namespace {

// Puts the shared editing session into a known state before each test and clears it afterwards,
// and supplies the comparisons the tests use. Setup builds five distinct frames, starts the
// document and then registers a listener that appends to the vector below; takeNotes empties it.
// The comparisons work from limb values up to frames, figures and whole scenes, on bits and not by
// float equality.
std::vector<unsigned> notes;

void noteChanges(unsigned changes) { notes.push_back(changes); }

// Unlike ==, this tells -0 from +0 and finds a NaN equal to one with the same bits.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Leaves out orientations and parents, which are not among the stored values, so a pass says
// nothing about the hierarchy.
bool sameStoredValues(const Frame& a, const Frame& b) {
    if (a.interval != b.interval || a.frequency != b.frequency || a.easing != b.easing) return false;
    for (int k = 0; k < kLimbCount; ++k) {
        const Limb& p = a.limbs[k];
        const Limb& q = b.limbs[k];
        if (!sameBits(p.angleXY, q.angleXY) || !sameBits(p.angleYZ, q.angleYZ) ||
            !sameBits(p.angleZX, q.angleZX) || !sameBits(p.length, q.length)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Frame number and limb number both enter every angle and length. Frame 1, for example, has
// interval 200, frequency 2, easing 1 and an XY angle of about 0.11 on limb 0. Easing only
// alternates, so it alone does not tell frame 0 from frame 2.
FrameSequence distinctFrames(int count) {
    FrameSequence sequence;
    for (int i = 0; i < count; ++i) {
        Frame frame;
        for (int k = 0; k < kLimbCount; ++k) {
            Limb& limb = frame.limbs[k];
            limb.angleXY = 0.01f * float(k + 1) + 0.1f * float(i);
            limb.angleYZ = -0.02f * float(k + 1) + 0.05f * float(i);
            limb.angleZX = 0.03f * float(k) - 0.07f * float(i);
            limb.length = 0.25f + 0.125f * float(k) + 0.0625f * float(i);
        }
        frame.interval = 100 * (i + 1);
        frame.frequency = i + 1;
        frame.easing = static_cast<std::uint8_t>(i % 2);
        sequence.append(frame);
    }
    sequence.rebuildHierarchy(kLimbParents);
    return sequence;
}

bool sameStoredValues(const FrameSequence& a, const FrameSequence& b) {
    if (a.count() != b.count()) return false;
    for (int i = 0; i < a.count(); ++i) {
        if (!sameStoredValues(a.frameAt(i), b.frameAt(i))) return false;
    }
    return true;
}

bool samePlacement(const Placement& a, const Placement& b) {
    return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y) && bitsOf(a.z) == bitsOf(b.z) &&
           bitsOf(a.facing) == bitsOf(b.facing);
}

::testing::AssertionResult sameFigure(const Scene& a, int fa, const Scene& b, int fb) {
    if (a.name(fa) != b.name(fb) || a.colour(fa) != b.colour(fb)) {
        return ::testing::AssertionFailure() << "figure " << a.name(fa) << " is " << b.name(fb);
    }
    if (!sameStoredValues(a.poses(fa), b.poses(fb))) return ::testing::AssertionFailure() << "poses differ";
    // The poses compared equal above, their count included, so the index also fits the second
    // scene.
    for (std::int32_t i = 0; i < a.count(); ++i) {
        if (!samePlacement(a.placementAt(fa, i), b.placementAt(fb, i))) {
            return ::testing::AssertionFailure() << "placement in frame " << i << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sameScene(const Scene& a, const Scene& b) {
    // Differing counts end the comparison here, before the loop could ask b for a figure it lacks.
    if (a.figureCount() != b.figureCount()) {
        return ::testing::AssertionFailure() << a.figureCount() << " figures, expected " << b.figureCount();
    }
    for (std::int32_t f = 0; f < a.figureCount(); ++f) {
        ::testing::AssertionResult same = sameFigure(a, f, b, f);
        if (!same) return same << " (figure " << f << ")";
    }
    return ::testing::AssertionSuccess();
}

void SessionTest::SetUp() {
    scene = Scene::ofSequence(distinctFrames(5));
    state.reset(&scene);
    state.currentFrame = 2;
    state.selectedLimb = LEGUPR;
    state.alterChildren = 1;
    startEditingDocument("walk.sff");
    // Clearing the notes and registering the listener come last, so that a test's first takeNotes
    // holds nothing from the setup.
    notes.clear();
    ASSERT_EQ(addSessionListener(noteChanges), 0);
}

void SessionTest::TearDown() {
    removeSessionListener(noteChanges);
    notes.clear();
    // The session outlives the fixture object, so state, history and name are emptied here for the
    // next test.
    session.state = EditorState{};
    clearUndoHistory();
    session.name.clear();
}

std::vector<unsigned> SessionTest::takeNotes() {
    std::vector<unsigned> taken;
    // The swap leaves notes empty, so the next call returns only what came after this one.
    taken.swap(notes);
    return taken;
}

// Counts by really undoing, until nothing is left or an undo fails. The document is then at its
// oldest recorded state, which callers use to compare it with the start.
int SessionTest::undoStepsBack() {
    int steps = 0;
    while (canUndo() && undoChange() == 0) ++steps;
    return steps;
}

void SessionTest::addSecondFigure() {
    // The new figure must get index 1, which the lines below use directly.
    ASSERT_EQ(scene.addCopyOf(0), 1);
    for (std::int32_t i = 0; i < scene.count(); ++i) {
        scene.assignPose(1, i, distinctPose(40.0f + float(i)));
        // Each frame has its own placement: frame 2 gets x 4, y 0.5, z 1.5 and facing 0.2.
        scene.setPlacement(1, i, {2.0f + float(i), 0.5f, 0.75f * float(i), 0.1f * float(i)});
    }
    scene.rebuildHierarchy(kLimbParents);
    state.selectedFigure = 1;
    // Starting the document again makes the two-figure scene the starting point, so undo does not
    // lead back to one figure.
    startEditingDocument("walk.zscene");
}
